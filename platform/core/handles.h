// handles.h: integer handles for every runtime resource.
//
// Instances count from 100001, every other resource (sprites, sounds, streams,
// surfaces, lists, maps, ...) from 1; neither is ever reused within a run, so a
// stale handle can never reach a newer resource. -4 means "none" everywhere.
#pragma once

namespace rt {

constexpr int noone = -4;

int next_resource_handle();
int next_instance_handle();
// Back to the first handles (app restart).
void reset_handles();

}  // namespace rt
