// An outside shared library for the binding tests, with one exported C function.
#ifdef _WIN32
#define QVX_OUTSIDE_EXPORT extern "C" __declspec(dllexport)
#else
#define QVX_OUTSIDE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

QVX_OUTSIDE_EXPORT int QvxOutsideAdd(int a, int b) { return a + b; }
