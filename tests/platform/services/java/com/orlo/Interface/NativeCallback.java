package com.orlo.Interface;

// The publisher's callback interface as the bridge calls it: one ad outcome at a time
// (0 error, 1 success, 2 shown, 3 closed, 4 clicked).
public interface NativeCallback {
    void onResult(int adState);
}
