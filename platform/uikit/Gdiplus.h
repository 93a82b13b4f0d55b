#pragma once
// GDI+ with what its headers need first.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
