// The entry point of the programs that test Kelvaro.exe from outside:
// PROGRAM KELVARO_EXE OUTPUT_DIR (after GoogleTest's own options).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/window/program/kelvaro_process.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s KELVARO_EXE OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    SetTestConfig(CProgramTestConfig{argv[1], argv[2]});
    return RUN_ALL_TESTS();
}
