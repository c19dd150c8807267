package org.emberline.bridge;

import com.orlo.Interface.NativeCallback;
import java.lang.ref.Cleaner;

// The game's side of the publisher's callback interface: every answer goes to
// the native listener behind `handle`, on whichever thread the bridge calls
// from. The listener is released when the bridge lets go of this proxy.
public final class NativeCallbackProxy implements NativeCallback {
    private static final Cleaner CLEANER = Cleaner.create();

    private final long handle;

    public NativeCallbackProxy(long handle) {
        this.handle = handle;
        CLEANER.register(this, new Release(handle));
    }

    @Override
    public void onResult(int adState) {
        deliver(handle, adState);
    }

    private static native void deliver(long handle, int adState);
    private static native void release(long handle);

    // Holds only the number, never the proxy, so the proxy can be collected.
    private static final class Release implements Runnable {
        private final long handle;
        Release(long handle) { this.handle = handle; }
        @Override public void run() { release(handle); }
    }
}
