// package_query.h: what the phone knows of installed apps: whether the app with a
// package identifier is installed (RQ_pack), and the running app's own package name
// (RQ_get_name, Android).
// The desk has no other apps installed and no package name of its own ("").
// The double records every call in service_calls() and answers what a test sets.
// Depends on: call_log.h.
#pragma once

#include <set>
#include <string>

namespace rt {

class PackageQuery {
 public:
  virtual ~PackageQuery() = default;
  virtual bool installed(const std::string& package) = 0;
  virtual std::string own_name() = 0;
};

class DeskPackageQuery : public PackageQuery {
 public:
  bool installed(const std::string&) override { return false; }
  std::string own_name() override { return ""; }
};

class PackageQueryDouble : public PackageQuery {
 public:
  std::set<std::string> packages;  // installed
  std::string name = "com.example.double";

  bool installed(const std::string& package) override;
  std::string own_name() override;
};

}  // namespace rt
