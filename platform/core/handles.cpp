/*
 * Keeps two process-wide counters that are raised before they are returned, so reset_handles makes
 * earlier numbers come round again.
 */
#include "platform/core/handles.h"

namespace rt {
namespace {
int g_resource = 0;
int g_instance = 100000;
}  // namespace

int next_resource_handle() { return ++g_resource; }
int next_instance_handle() { return ++g_instance; }
void reset_handles() {
  g_resource = 0;
  g_instance = 100000;
}

}  // namespace rt
