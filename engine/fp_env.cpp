#include "fp_env.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace kyv {

void enable_flush_to_zero()
{
#if defined(__x86_64__) || defined(__i386__)
    constexpr unsigned ftz = 0x8000;
    constexpr unsigned daz = 0x0040;
    _mm_setcsr(_mm_getcsr() | ftz | daz);
#elif defined(__aarch64__)
    unsigned long fpcr;
    __asm__ volatile("mrs %0, fpcr" : "=r"(fpcr));
    fpcr |= (1UL << 24); // FZ
    __asm__ volatile("msr fpcr, %0" : : "r"(fpcr));
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
namespace {
__attribute__((target("avx"))) void clear_upper_halves()
{
    _mm256_zeroupper();
}
} // namespace

void release_vector_registers()
{
    if (__builtin_cpu_supports("avx")) clear_upper_halves();
}
#else
void release_vector_registers() {}
#endif

} // namespace kyv
