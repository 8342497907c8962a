// A fresh host for each test, and the proof at the end that the test left
// no memory block or procedure instance behind.
#pragma once

#include <gtest/gtest.h>

#include "host/core/host_object.h"
#include "host/kernel/module_registry.h"

extern const unsigned char sampleResources[];
extern const unsigned long sampleResourcesSize;

class FreshHost : public ::testing::Test {
 protected:
  void SetUp() override { host::resetHost(); }
  void TearDown() override {
    EXPECT_EQ(host::liveGlobalBlocks(), 0) << "a global block or loaded resource leaked";
    EXPECT_EQ(host::liveLocalBlocks(), 0) << "a local block leaked";
    EXPECT_EQ(host::liveProcInstances(), 0) << "a procedure instance leaked";
    host::resetHost();
  }
  HINSTANCE loadSample() {
    return host::registerModule("SAMPLE", sampleResources, sampleResourcesSize);
  }
};
