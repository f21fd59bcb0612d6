// replies.h: asynchronous replies of outside services.
//
// A service (desk implementation or test double) schedules a reply for a frame; at
// the start of that frame it is turned into a reply map (or none) and handed to the
// world, which delivers it to every instance's async handler after the frame's GUI
// drawing. A reply text that is not a JSON object arrives without a map (-4), as a
// platform would deliver a reply it could not decode. A service's own worker thread
// never touches the world: it queues replies with reply_from_thread(), and the next
// frame hands them over in the order they were queued.
//
// Replies can carry a tag (from reply_tag_new()): withdrawing the tag drops every
// reply with it that no handler has seen yet, and any sent with it later. A reply
// already handed to the world in the current frame then arrives as an empty map,
// which no handler takes for a reply. A service that restarts a job this way makes
// sure no late reply of the old job reaches whoever waits for the new one.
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
// `tag` 0 is untagged.
void reply_from_thread(std::string json, long tag = 0);
// Thread-safe: a tag never given before (1 or above).
long reply_tag_new();
// Game thread: drops every reply tagged `tag` not yet delivered, and all sent later.
void replies_withdraw(long tag);
int replies_pending();
void replies_clear();  // also drops replies queued from threads
// Registers the frame_begin hook that hands due replies to the world.
void replies_attach(World& w);

}  // namespace rt
