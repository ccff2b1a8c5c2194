// Event sink maps: handlers for the events of hosted ActiveX controls. The
// handler's own parameter types say how each event argument is converted,
// so the VTS_* list of ON_EVENT is documentation only.
#pragma once
#include "CmdTarget.h"
#include "String.h"

#include <list>
#include <tuple>
#include <type_traits>

namespace kelmfc {
namespace evt {

// Strings converted for a handler live until the handler returns.
using Storage = std::list<CString>;

// Unwraps one level of VARIANT by reference; anything else, including a null inner pointer, is
// returned unchanged.
inline VARIANT* Deref(VARIANT* v)
{
    return (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal != nullptr) ? v->pvarVal : v;
}

// Left undefined on purpose of the specialisations below: a handler parameter of an unsupported
// type fails to compile.
template <class T, class Enable = void>
struct Arg;

// Numbers go through the widest type of their kind, then are cast to the parameter's type. A
// VT_BOOL true arrives in a VARIANT_BOOL as -1, its usual value.
template <class T>
struct Arg<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static bool Get(VARIANT* v, T& out, Storage&)
    {
        VARIANT tmp;
        ::VariantInit(&tmp);
        const VARTYPE want = std::is_floating_point_v<T> ? VT_R8 : VT_I8;
        // The result is a plain number that owns nothing, so tmp needs no VariantClear.
        if (FAILED(::VariantChangeType(&tmp, Deref(v), 0, want))) return false;
        out = std::is_floating_point_v<T> ? static_cast<T>(tmp.dblVal) : static_cast<T>(tmp.llVal);
        return true;
    }
};

template <>
struct Arg<LPCSTR> {
    static bool Get(VARIANT* v, LPCSTR& out, Storage& storage)
    {
        VARIANT tmp;
        ::VariantInit(&tmp);
        if (FAILED(::VariantChangeType(&tmp, Deref(v), 0, VT_BSTR))) return false;
        // A list does not move its elements when it grows, so pointers taken for earlier string
        // arguments stay valid. The temporary BSTR can be freed once the CString has its own copy.
        storage.emplace_back(static_cast<LPCWSTR>(tmp.bstrVal));
        ::VariantClear(&tmp);
        out = storage.back();
        return true;
    }
};

template <>
struct Arg<BSTR> {
    static bool Get(VARIANT* v, BSTR& out, Storage&)
    {
        v = Deref(v);
        // The string is borrowed from the event's sender, without conversion or copy; the handler
        // must not free it.
        if (v->vt == VT_BSTR) out = v->bstrVal;
        else if (v->vt == (VT_BSTR | VT_BYREF)) out = *v->pbstrVal;
        else return false;
        return true;
    }
};

template <>
struct Arg<LPDISPATCH> {
    static bool Get(VARIANT* v, LPDISPATCH& out, Storage&)
    {
        v = Deref(v);
        // No reference is added, so a handler that keeps the interface must call AddRef. Empty and
        // null variants become a null pointer, while other types are refused.
        if (v->vt == VT_DISPATCH) out = v->pdispVal;
        else if (v->vt == (VT_DISPATCH | VT_BYREF)) out = *v->ppdispVal;
        else if (v->vt == VT_EMPTY || v->vt == VT_NULL) out = nullptr;
        else return false;
        return true;
    }
};

template <>
struct Arg<VARIANT*> {
    static bool Get(VARIANT* v, VARIANT*& out, Storage&)
    {
        // Gives the handler the sender's own variant, so no type is refused and writes through the
        // pointer reach the sender.
        out = Deref(v);
        return true;
    }
};

template <>
struct Arg<const VARIANT*> {
    static bool Get(VARIANT* v, const VARIANT*& out, Storage&)
    {
        out = Deref(v);
        return true;
    }
};

template <>
struct Arg<VARIANT_BOOL*> {
    static bool Get(VARIANT* v, VARIANT_BOOL*& out, Storage&)
    {
        // An output argument must match exactly, since the handler writes straight into the
        // sender's variable and a converted copy would lose the answer.
        if (v->vt != (VT_BOOL | VT_BYREF)) return false;
        out = v->pboolVal;
        return true;
    }
};

template <>
struct Arg<long*> {
    static bool Get(VARIANT* v, long*& out, Storage&)
    {
        // Same rule as for VARIANT_BOOL*: only a 32-bit integer by reference will do.
        if (v->vt != (VT_I4 | VT_BYREF)) return false;
        out = v->plVal;
        return true;
    }
};

template <class T, class R, class... A, size_t... I>
BOOL CallWith(T* obj, R (T::*pmf)(A...), DISPPARAMS* p, std::index_sequence<I...>)
{
    // Too few arguments refuse the call; surplus ones are ignored.
    if (p->cArgs < sizeof...(A)) return FALSE;
    Storage storage;
    std::tuple<std::decay_t<A>...> args;
    // Event arguments arrive last first.
    const bool ok = (Arg<std::decay_t<A>>::Get(&p->rgvarg[p->cArgs - 1 - I], std::get<I>(args), storage) && ...);
    if (!ok) return FALSE;
    if constexpr (std::is_same_v<R, void>) {
        (obj->*pmf)(std::get<I>(args)...);
        return TRUE;
    } else {
        // A handler with a result decides the return value itself; a void handler always yields
        // TRUE.
        return (obj->*pmf)(std::get<I>(args)...) ? TRUE : FALSE;
    }
}

// B differs from T when the handler is inherited, because &ThisClass::OnX then has the base
// class's type. The cast brings it back to T.
template <class T, class R, class B, class... A>
BOOL Dispatch(T* obj, R (B::*pmf)(A...), DISPPARAMS* p)
{
    return CallWith<T>(obj, static_cast<R (T::*)(A...)>(pmf), p, std::index_sequence_for<A...>{});
}

// The handler is a template argument, so each one gets its own function of one common signature
// that fits in a table. The downcast is unchecked: pTarget must really be a T.
template <class T, auto F>
BOOL Thunk(CCmdTarget* pTarget, DISPPARAMS* pDispParams)
{
    return Dispatch(static_cast<T*>(pTarget), F, pDispParams);
}

}  // namespace evt
}  // namespace kelmfc

// Leaves the class in its protected section, so members declared after the macro need their own
// access specifier.
#define DECLARE_EVENTSINK_MAP()                                  \
protected:                                                       \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();        \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

// Opens a function body and a static table that only END_EVENTSINK_MAP closes. ThisClass is what
// the ON_EVENT entries between them refer to.
#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                  \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); }  \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap()                                       \
    {                                                                                             \
        typedef theClass ThisClass;                                                               \
        typedef baseClass TheBaseClass;                                                           \
        static const AFX_EVENTSINKMAP_ENTRY kEventEntries[] = {

// theClass and the parameter list are kept for the framework's spelling.
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams) \
    {static_cast<UINT>(id), static_cast<DISPID>(dispid), &::kelmfc::evt::Thunk<ThisClass, &ThisClass::pfnHandler>},

// The zero entry marks the end of the table. The base map is linked by function address, so
// nothing in the base class has to run first.
#define END_EVENTSINK_MAP()                                                                        \
        {0, 0, nullptr}};                                                                          \
        static_assert(sizeof(ThisClass) > 0, "event sink map class");                             \
        static const AFX_EVENTSINKMAP kMap = {&TheBaseClass::GetThisEventSinkMap, &kEventEntries[0]}; \
        return &kMap;                                                                              \
    }
