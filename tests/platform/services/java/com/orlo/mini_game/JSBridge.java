package com.orlo.mini_game;

import com.orlo.Interface.NativeCallback;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// A stand-in for the publisher's bridge in tests: it shows nothing, answers
// getChannel with the channel it was given, remembers every call, and answers
// every ad from a thread of its own, the way the real bridge may.
public final class JSBridge {
    private static int channel = 0;
    private static int adAnswer = 1;          // the state every ad ends with
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> remote = new HashMap<>();
    private static final List<Thread> answering = new ArrayList<>();

    private JSBridge() {}

    // What the test sets up and reads back.
    public static synchronized void setChannel(int c) { channel = c; }
    public static synchronized void setAdAnswer(int state) { adAnswer = state; }
    public static synchronized void setRemoteData(String key, String value) { remote.put(key, value); }
    public static synchronized int callCount() { return calls.size(); }
    public static synchronized String callAt(int i) { return i >= 0 && i < calls.size() ? calls.get(i) : ""; }
    public static synchronized void reset() { calls.clear(); remote.clear(); channel = 0; adAnswer = 1; }
    // Waits for every answering thread; 1 when all had answered in time.
    public static int awaitAnswers() {
        List<Thread> threads;
        synchronized (JSBridge.class) { threads = new ArrayList<>(answering); answering.clear(); }
        for (Thread t : threads) {
            try { t.join(5000); } catch (InterruptedException e) { return 0; }
            if (t.isAlive()) return 0;
        }
        return 1;
    }
    public static int answerThreadIsNotCaller() { return lastAnswerThread != callerThread ? 1 : 0; }

    private static volatile long lastAnswerThread = -1;
    private static volatile long callerThread = -2;

    private static synchronized void record(String call) { calls.add(call); callerThread = Thread.currentThread().getId(); }

    private static void answerLater(NativeCallback callback, String name) {
        final int state;
        synchronized (JSBridge.class) { state = adAnswer; }
        Thread t = new Thread(() -> {
            try { Thread.sleep(20); } catch (InterruptedException e) { return; }
            lastAnswerThread = Thread.currentThread().getId();
            callback.onResult(2);      // shown…
            callback.onResult(state);  // …and how it ended
        }, "JSBridge-" + name);
        synchronized (JSBridge.class) { answering.add(t); }
        t.start();
    }

    public static int getChannel() { record("getChannel"); synchronized (JSBridge.class) { return channel; } }
    public static void showVideo(NativeCallback cb) { record("showVideo"); answerLater(cb, "showVideo"); }
    public static void showInter(NativeCallback cb) { record("showInter"); answerLater(cb, "showInter"); }
    public static void showBanner(NativeCallback cb) { record("showBanner"); answerLater(cb, "showBanner"); }
    public static void showInterVideo(NativeCallback cb) { record("showInterVideo"); answerLater(cb, "showInterVideo"); }
    public static void showTempInner(int left, int top, int width, int height, NativeCallback cb) {
        record("showTempInner " + left + " " + top + " " + width + " " + height);
        answerLater(cb, "showTempInner");
    }
    public static void hideInter() { record("hideInter"); }
    public static void hideBanner() { record("hideBanner"); }
    public static void hideTempInner() { record("hideTempInner"); }
    public static void showPrivacy() { record("showPrivacy"); }
    public static void jumpLeisureSubject() { record("jumpLeisureSubject"); }
    public static void clickBtnToAd() { record("clickBtnToAd"); }
    public static String getServiceEmail() { record("getServiceEmail"); return "help@emberline.example"; }
    public static String getScreenSize() { record("getScreenSize"); return "1280x720"; }
    public static String getRemoteData(String key) {
        record("getRemoteData " + key);
        synchronized (JSBridge.class) { return remote.getOrDefault(key, ""); }
    }
    public static void fail() { record("fail"); throw new IllegalStateException("the bridge broke"); }
}
