/*
 * Counts calls by operation name and decides which of them fail, by rules that keep their own
 * count.
 */
#include "host/core/faults.h"

namespace host {

void FaultInjector::failOperation(const std::string& name, int nth) { rules_[name] = Rule{nth, 0}; }

void FaultInjector::clear() {
  rules_.clear();
  counts_.clear();
}

bool FaultInjector::shouldFail(const std::string& name) {
  ++counts_[name];
  auto it = rules_.find(name);
  if (it == rules_.end()) return false;
  Rule& rule = it->second;
  ++rule.seen;
  // With nth 3, only the third call after the rule was set fails; 0 fails them all.
  return rule.nth == 0 || rule.seen == rule.nth;
}

int FaultInjector::callCount(const std::string& name) const {
  auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

}  // namespace host
