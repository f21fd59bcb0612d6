/*
 * The double logs each query, then answers from the package set and name that a test fills in.
 */
#include "platform/services/package_query.h"

#include "platform/services/call_log.h"

namespace rt {

bool PackageQueryDouble::installed(const std::string& package) {
  service_calls().record("RQ_pack", {package});
  return packages.count(package) > 0;
}

std::string PackageQueryDouble::own_name() {
  service_calls().record("RQ_get_name");
  return name;
}

}  // namespace rt
