#pragma once

// How long the window may stand still before a test calls it frozen.
//
// The faults these tests guard against held the window for seconds or for
// good; a healthy window on a loaded 2-core machine, or in a sanitized build,
// can still pause for a good part of a second. The tests print what they
// measured, so the figure on a quiet machine stays visible.

#include <QtGlobal>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELO_SANITIZED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELO_SANITIZED_BUILD 1
#endif

#ifdef VELO_SANITIZED_BUILD
inline constexpr qint64 kFrozenMs = 5000;
#else
inline constexpr qint64 kFrozenMs = 1000;
#endif
