// replies.h: asynchronous replies of outside services.
//
// A service (desk implementation or test double) schedules a reply for a frame; at
// the start of that frame it is turned into a reply map (or none) and handed to the
// world, which delivers it to every instance's async handler after the frame's GUI
// drawing. A reply text that is not a JSON object arrives without a map (-4), as a
// platform would deliver a reply it could not decode. A service's own worker thread
// never touches the world: it queues replies with reply_from_thread(), and the next
// frame hands them over in the order they were queued.
// Depends on: core/world.h, core/value.h.
#pragma once

#include <optional>
#include <string>

namespace rt {

class World;

// `json` is the reply's fields as JSON text; nullopt is a reply with no map at all.
void reply_at(long frame, std::optional<std::string> json);
// A reply in the frame after the current one (what a real service does at best).
void reply_soon(std::optional<std::string> json);
// Thread-safe: a reply from a worker thread, delivered at the start of the next frame.
void reply_from_thread(std::string json);
int replies_pending();
void replies_clear();  // also drops replies queued from threads
// Registers the frame_begin hook that hands due replies to the world.
void replies_attach(World& w);

}  // namespace rt
