// road_vertex_format.h: the vertex format of the road strips (2D position, colour,
// texture coordinate) as a handle the race controller owns.
//
// The runtime's vertex buffers always carry that one layout, so the format is a
// handle that says whether strips made for it may still be drawn: once it is freed
// (a restart frees it before the old road is cleared) nothing is drawn or built
// with it, and no call on a stale handle does harm.
// Depends on: platform/core/handles.h.
#pragma once

namespace pc {

int road_vertex_format_create();
void road_vertex_format_delete(int fmt);  // -4 and stale handles are harmless
bool road_vertex_format_exists(int fmt);

}  // namespace pc
