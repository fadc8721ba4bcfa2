// The fixture of the window tests that drive one Kelvaro.exe: started afresh
// for each test, with the steps those tests begin and end with.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/window/program/kelvaro_process.h"

namespace open_show {

// The run's locale, as LC_ALL names it ("zh_CN"), for the screenshots' names.
std::string LocaleName();

// Waits for the process to end by itself and expects exit code 0.
void ExpectExitCodeZero(CKelvaroProcess& program);
// Chooses Exit from the menu and expects the process to end with code 0.
void ExitAndExpectCodeZero(CKelvaroProcess& program);

class RunningProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Opens the file through the file dialog and waits until its load has
    // ended.
    void OpenAndWaitForLoad(const std::string& windowsPath);

    CKelvaroProcess m_program;
};

}  // namespace open_show
