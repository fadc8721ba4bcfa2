// Root of the class library's object model: run-time class information and
// the virtual destructor that lets containers of CObject pointers own records.
#pragma once

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* pBase) const;
};

class CArchive;

class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    // Records are never stored to disk; kept for the object model's shape.
    virtual void Serialize(CArchive&) {}

    bool IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                         \
public:                                                     \
    static const CRuntimeClass class##class_name;           \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                         \
    const CRuntimeClass class_name::class##class_name = {                      \
        #class_name, RUNTIME_CLASS(base_class_name)};                          \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                 \
        return RUNTIME_CLASS(class_name);                                      \
    }
