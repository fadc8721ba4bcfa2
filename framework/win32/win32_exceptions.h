// Failures of the Win32 part of the class library that a caller cannot
// recover from: a resource, a window or a control that must exist does not.
#pragma once

#include <string>

#include "framework/core/exceptions.h"

class CResourceException : public CException {
public:
    explicit CResourceException(std::string strWhat) : m_strWhat(std::move(strWhat)) {}
    const char* Describe() const override { return m_strWhat.c_str(); }

private:
    std::string m_strWhat;
};
