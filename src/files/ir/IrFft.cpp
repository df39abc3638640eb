#include "files/ir/IrFft.h"

#include <fftw3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
// The library's planner keeps global state (its wisdom); every plan made or
// destroyed anywhere in the program goes through this lock.
std::mutex& plannerLock()
{
    static std::mutex lock;
    return lock;
}

fftw_complex* asFftw (const IrFft::Complex* p)
{
    return reinterpret_cast<fftw_complex*> (const_cast<IrFft::Complex*> (p));
}
} // namespace

void IrFft::BufferDeleter::operator() (Complex* p) const noexcept
{
    fftw_free (p);
}

IrFft::Buffer IrFft::makeBuffer()
{
    auto* raw = static_cast<Complex*> (fftw_malloc (sizeof (Complex) * (size_t) size));
    if (raw == nullptr)
        throw std::bad_alloc();
    std::fill (raw, raw + size, Complex {});
    return Buffer (raw);
}

IrFft::IrFft() : planIn (makeBuffer()), planOut (makeBuffer())
{
    const std::lock_guard<std::mutex> guard (plannerLock());
    forwardPlan = fftw_plan_dft_1d (size, asFftw (planIn.get()), asFftw (planOut.get()), FFTW_FORWARD, FFTW_ESTIMATE);
    inversePlan = fftw_plan_dft_1d (size, asFftw (planIn.get()), asFftw (planOut.get()), FFTW_BACKWARD, FFTW_ESTIMATE);
    if (forwardPlan == nullptr || inversePlan == nullptr)
        throw std::bad_alloc();
}

IrFft::~IrFft()
{
    const std::lock_guard<std::mutex> guard (plannerLock());
    fftw_destroy_plan (static_cast<fftw_plan> (forwardPlan));
    fftw_destroy_plan (static_cast<fftw_plan> (inversePlan));
}

void IrFft::run (void* plan, const Complex* in, Complex* out)
{
    const auto alignment = fftw_alignment_of (reinterpret_cast<double*> (planIn.get()));
    const bool direct = in != out && fftw_alignment_of (reinterpret_cast<double*> (asFftw (in))) == alignment
                        && fftw_alignment_of (reinterpret_cast<double*> (out)) == alignment;
    if (direct)
    {
        fftw_execute_dft (static_cast<fftw_plan> (plan), asFftw (in), asFftw (out));
        return;
    }
    std::memcpy (planIn.get(), in, sizeof (Complex) * (size_t) size);
    fftw_execute_dft (static_cast<fftw_plan> (plan), asFftw (planIn.get()), asFftw (planOut.get()));
    std::memcpy (out, planOut.get(), sizeof (Complex) * (size_t) size);
}

void IrFft::forward (const Complex* in, Complex* out)
{
    run (forwardPlan, in, out);
}

void IrFft::inverse (const Complex* in, Complex* out)
{
    run (inversePlan, in, out);
    constexpr double scale = 1.0 / size;
    for (int i = 0; i < size; ++i)
        out[i] *= scale;
}
