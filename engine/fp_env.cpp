#include "fp_env.h"

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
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
    fpcr |= (1UL << 24);  // FZ
    __asm__ volatile("msr fpcr, %0" : : "r"(fpcr));
#endif
}

}  // namespace kyv
