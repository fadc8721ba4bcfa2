// Run-time class information: classes that can be created from it, and
// classes that cannot.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/object.h"

namespace {

// Carries class information for naming and ancestry checks but declares no creation support, so it
// serves both as the base link and as a class that must refuse creation.
class CBaseRecord : public CObject {
    DECLARE_DYNAMIC(CBaseRecord)
};
IMPLEMENT_DYNAMIC(CBaseRecord, CObject)

class CCreatableRecord : public CBaseRecord {
    DECLARE_DYNCREATE(CCreatableRecord)

public:
    // Nonzero, so reading 7 back shows that the initializer ran on the created object.
    int m_nValue = 7;
};
IMPLEMENT_DYNCREATE(CCreatableRecord, CBaseRecord)

TEST(DynamicCreationTest, CreatableClassMakesObjectsOfItsOwnClass) {
    const CRuntimeClass* pClass = RUNTIME_CLASS(CCreatableRecord);
    EXPECT_STREQ(pClass->m_lpszClassName, "CCreatableRecord");
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CBaseRecord));
    // The caller owns the new object, so the smart pointer deletes it.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CBaseRecord)));
    EXPECT_EQ(static_cast<CCreatableRecord*>(pObject.get())->m_nValue, 7) << "default constructed";
}

TEST(DynamicCreationTest, OtherClassesCannotBeCreated) {
    // Refusal comes back as a null pointer, which callers must test before use.
    EXPECT_EQ(RUNTIME_CLASS(CBaseRecord)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

}  // namespace
