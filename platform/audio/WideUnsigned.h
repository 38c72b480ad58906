#pragma once
// A 128-bit unsigned integer, for the product of two 64-bit counts (frames by ticks, step by frames) that
// must not overflow before the division or modulo that follows. GCC and Clang have it as an extension;
// __extension__ says so to pedantic builds.

namespace platform::audio {

__extension__ typedef unsigned __int128 WideUnsigned;

} // namespace platform::audio
