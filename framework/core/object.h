// Root of the class library's object model: run-time class information and
// the virtual destructor that lets containers of CObject pointers own records.
#pragma once

class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    // Makes a new object of the class with its default constructor; null
    // for classes that are not dynamically creatable.
    CObject* (*m_pfnCreateObject)();

    bool IsDerivedFrom(const CRuntimeClass* pBase) const;
    // A new object (the caller owns it), or null when the class cannot be
    // created this way.
    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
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
        #class_name, RUNTIME_CLASS(base_class_name), nullptr};                 \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                 \
        return RUNTIME_CLASS(class_name);                                      \
    }

// A class that can also be created from its run-time class information
// (CRuntimeClass::CreateObject); it needs a default constructor.
#define DECLARE_DYNCREATE(class_name)   \
    DECLARE_DYNAMIC(class_name)         \
    static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                       \
    CObject* class_name::CreateObject() { return new class_name; }             \
    const CRuntimeClass class_name::class##class_name = {                      \
        #class_name, RUNTIME_CLASS(base_class_name), &class_name::CreateObject}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const {                 \
        return RUNTIME_CLASS(class_name);                                      \
    }
