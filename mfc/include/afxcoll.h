// The framework's fixed-type collections, as instances of the templates.
#pragma once
#include "afxtempl.h"

// The template arguments are the stored type and the type used to pass an element. Real classes,
// unlike aliases, can be forward declared by name.
class CPtrArray : public CArray<void*, void*> {};
class CObArray : public CArray<CObject*, CObject*> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CWordArray : public CArray<WORD, WORD> {};
class CByteArray : public CArray<BYTE, BYTE> {};
// Stores CString objects but takes elements as plain string pointers.
class CStringArray : public CArray<CString, LPCTSTR> {};

// Maps list key, key argument, value and value argument types.
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {};
class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {};
class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {};
class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {};
