// The bits of one trivially copyable value read as another type of the same
// size: std::bit_cast where the standard library has it, else the compiler's
// builtin that std::bit_cast is made of (older libraries, such as the libc++
// of the WebAssembly build, lack the library function but not the builtin).
#pragma once

#include <bit>
#include <type_traits>

namespace core {

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace core
