// A plug-in for the dynamic-library tests.
extern "C" __attribute__((visibility("default"))) int KelvoTestAnswer() { return 42; }
