// Run-time class information of the root class.
#include "framework/core/object.h"

// Kind tests start at the record the virtual GetRuntimeClass gives and follow base pointers until
// this record's null base ends the chain.
const CRuntimeClass CObject::classCObject = {"CObject", nullptr, nullptr};

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const {
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        // Records match by address, not name; a class counts as derived from itself.
        if (p == pBase) return true;
    }
    return false;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

bool CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
