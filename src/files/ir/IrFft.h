#pragma once

#include <complex>
#include <cstddef>
#include <memory>

/*  The one complex FFT of the impulse-response processing: 16,384 points in
    double precision. The forward transform is unscaled; the inverse is scaled
    by 1/16,384, so that inverse after forward returns the input.

    Each IrFft makes its two plans once, in its constructor, and keeps them
    until it goes. Making and destroying plans goes through one process-wide
    lock, because the library's planner is not thread-safe; running a plan
    takes no lock, so any number of IrFft objects may transform at once on
    different threads. One IrFft is used by one thread at a time.

    Buffers from makeBuffer have the alignment the plans were made for and run
    without a copy; any other distinct pair of buffers of `size` points works
    too, through the object's own aligned buffers.
*/
class IrFft
{
public:
    static constexpr int order = 14;
    static constexpr int size = 1 << order;

    using Complex = std::complex<double>;

    struct BufferDeleter
    {
        void operator() (Complex* p) const noexcept;
    };
    /** `size` complex points, zeroed, aligned for the transforms. */
    using Buffer = std::unique_ptr<Complex[], BufferDeleter>;
    static Buffer makeBuffer();

    IrFft();
    ~IrFft();
    IrFft (const IrFft&) = delete;
    IrFft& operator= (const IrFft&) = delete;

    /** out = the unscaled forward transform of in (`size` points each). */
    void forward (const Complex* in, Complex* out);
    /** out = the backward transform of in, times 1/size. */
    void inverse (const Complex* in, Complex* out);

private:
    void run (void* plan, const Complex* in, Complex* out);

    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;
    Buffer planIn, planOut;
};
