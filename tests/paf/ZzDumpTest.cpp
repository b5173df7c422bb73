/*
 * Writes the sample tree to one binary .paf file per version under /tmp, asserting nothing.
 */
#include "support/PafFixtureWriter.h"
#include <gtest/gtest.h>
#include <fstream>
TEST(ZzDump, Write) {
  for (int v : {300, 400, 500}) {
    std::ofstream(std::string("/tmp/h-sample") + std::to_string(v) + ".paf", std::ios::binary) << kinloom::test::paf::WritePaf(kinloom::test::paf::SampleTree(), v);
  }
}
