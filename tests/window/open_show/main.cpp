// The open and Show tests' entry point:
// kelvaro_open_show_tests KELVARO_EXE OUTPUT_DIR (after GoogleTest's options).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/window/program/kelvaro_process.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvaro_open_show_tests KELVARO_EXE OUTPUT_DIR\n");
        return 2;
    }
    SetTestConfig(CProgramTestConfig{argv[1], argv[2]});
    return RUN_ALL_TESTS();
}
