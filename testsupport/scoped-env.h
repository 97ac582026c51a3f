// An environment variable set (or removed) for one test, the old value put
// back at destruction.
#pragma once

#include <string>

namespace testsupport {

class ScopedEnv {
 public:
  // A null `value` removes the variable for the scope.
  ScopedEnv(const char* name, const char* value);
  ScopedEnv(const char* name, const std::string& value) : ScopedEnv(name, value.c_str()) {}
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace testsupport
