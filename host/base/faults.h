// Fault injection: make a host operation fail on demand, so that every
// failure path of the module can be driven from a test. Only calls made by
// the module are counted and failed; the host's own internal use of an
// operation is never affected.
#pragma once

#include <map>
#include <set>
#include <string>

namespace host {

class FaultInjector {
 public:
  // Fail the nth call (1-based) of the operation from now on; 0 fails every call.
  void failOperation(const std::string& name, int nth = 0);
  // The same, keeping the calls already set to fail: "the 2nd and the 5th".
  void alsoFail(const std::string& name, int nth = 0);
  void clear();
  // Counts one module call of the operation; true when this call must fail.
  bool shouldFail(const std::string& name);
  int callCount(const std::string& name) const;

 private:
  struct Rule {
    bool every = false;
    std::set<int> nths;
    int seen = 0;
  };
  std::map<std::string, Rule> rules_;
  std::map<std::string, int> counts_;
};

}  // namespace host
