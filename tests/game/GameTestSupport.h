// What the game's native tests share: a fixture that starts every test with
// the settings at their initial values, the game's folder in the test's
// scratch directory (the generated asset folders copied in on request) and an empty
// recording of the commands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/CommandRecorder.h"

namespace gametest {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Copies the generated asset folders into the game's folder.
    static void LinkAssetFolders();
};

// The file's bytes.
std::string ReadFile(const std::string& name);
void WriteFile(const std::string& name, const std::string& bytes);
// The lines of the game log without the time text before ": ".
std::vector<std::string> LogTexts(const std::string& name = "Debug.log");
// Expects count within four standard deviations of n draws of chance p.
void ExpectShare(double count, double n, double p, const std::string& what);

}  // namespace gametest
