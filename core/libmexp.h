#pragma once
// std::exp's value without the C library's errno wrapper, for the loops that
// take millions of exponentials (the I-V sweeps' Newton passes).
//
// On x86-64 glibc, exp() is a wrapper that calls the library's exponential
// and then tests the result only to set errno on overflow and underflow;
// __exp_finite is that very exponential (the same ifunc picks the same
// variant for both), so it gives exp()'s bits for every argument, infinities
// and NaN included, about 15 instructions sooner. Since glibc 2.31 the symbol
// is kept for old binaries only, so it is bound by its version. errno is not
// set by it: nothing here reads errno. Elsewhere LibmExp is std::exp.

#include <cmath>

#if defined(__x86_64__) && defined(__GLIBC__) && !defined(VSM_NO_LIBM_EXP_FINITE) &&          \
    (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 15))
#define VSM_LIBM_EXP_FINITE 1
// No side effect that a caller could see, like the builtin's.
extern "C" double vsm_libm_exp_finite(double) noexcept __attribute__((const, leaf));
__asm__(".symver vsm_libm_exp_finite,__exp_finite@GLIBC_2.15");
#else
#define VSM_LIBM_EXP_FINITE 0
#endif

[[gnu::always_inline]] inline double LibmExp(double x) {
#if VSM_LIBM_EXP_FINITE
    return vsm_libm_exp_finite(x);
#else
    return std::exp(x);
#endif
}
