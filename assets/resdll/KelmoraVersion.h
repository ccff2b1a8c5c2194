/* The release's version: the executable and its resource DLL carry the same
   fixed version, and the start-up refuses a resource DLL of another release. */
#ifndef KELMORA_VERSION_H
#define KELMORA_VERSION_H

#define KEL_VER_MAJOR 2
#define KEL_VER_MINOR 5
#define KEL_VER_REVISION 0
#define KEL_VER_BUILD 255

#define KEL_VER_TEXT "2.5.0.255"
#define KEL_COMPANY "Quorvane"
#define KEL_PRODUCT "Kelmora"
#define KEL_COPYRIGHT "Copyright (C) 2026 Quorvane"

#endif
