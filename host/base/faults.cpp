/*
 * Counts each operation's calls by name and fails those that match a rule, either every call or
 * chosen ones.
 */
#include "host/base/faults.h"

namespace host {

void FaultInjector::failOperation(const std::string& name, int nth) {
  rules_.erase(name);
  alsoFail(name, nth);
}

void FaultInjector::alsoFail(const std::string& name, int nth) {
  Rule& rule = rules_[name];
  if (nth <= 0) {
    rule.every = true;
  } else {
    rule.nths.insert(nth);
  }
}

void FaultInjector::clear() {
  rules_.clear();
  counts_.clear();
}

bool FaultInjector::shouldFail(const std::string& name) {
  ++counts_[name];
  auto it = rules_.find(name);
  if (it == rules_.end()) return false;
  Rule& rule = it->second;
  // seen starts with the rule, unlike counts_: after 3 calls, failOperation(name, 2) fails the
  // 5th.
  ++rule.seen;
  return rule.every || rule.nths.count(rule.seen) != 0;
}

int FaultInjector::callCount(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace host
