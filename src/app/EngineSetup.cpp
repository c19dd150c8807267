#include "app/EngineSetup.h"

#include "app/AutoPlay.h"

#include <memory>

#include "core/BalanceSettings.h"
#include "core/GameStore.h"
#include "core/StoreKeys.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/assets/SceneBuilder.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/net/NetworkReachability.h"
#include "platform/physics/Physics.h"
#include "platform/services/AdBridge.h"
#include "platform/services/Leaderboard.h"
#include "services/PromoSDK.h"
#ifdef EMBERLINE_JNI
#include "platform/services/jni/JniAdBridge.h"
#endif
#include "platform/services/MainThreadQueue.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreCommitSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

using namespace platform;

namespace app {
namespace {
std::unique_ptr<KeyValueStore> gStore;
std::unique_ptr<SecureStore> gSecure;
}  // namespace

bool SetUpEngine(const Options& o, std::string& error) {
    Log::SetMinimumLevel(o.verbose ? LogLevel::Debug : LogLevel::Info);
    FrameLoop::Instance().Reset();
    if (o.seed) Random::Seed(*o.seed);

    // Headless runs are reproducible: the device clock moves with the frames.
    Clock::ResetToHost();
    if (o.headless) Clock::FollowRealTime(false);
    if (!o.clock.empty()) {
        DateTime t;
        DateTime::TryParseIso(o.clock, t, DateKind::Local);
        Clock::SetLocal(t);
    }

    if (!o.network.empty()) {
        Reachability r;
        NetworkReachability::Parse(o.network, r);
        NetworkReachability::Override(r);
    }
    game::BalanceSettings::SetServerBaseUrl(o.balanceUrl);
    game::PromoSDK::SetServerBaseUrl(o.promoUrl);
    Device::SetSystemLanguage(o.systemLanguage);
    AdBridge::SetCurrent(nullptr);  // the desktop's "not on Android" unless a Java bridge is named
    if (!o.javaBridge.empty()) {
#ifdef EMBERLINE_JNI
        auto bridge = JniAdBridge::StartEmbedded(o.javaBridge, error);
        if (!bridge) {
            error = "--java-bridge: " + error;
            return false;
        }
        AdBridge::SetCurrent(std::move(bridge));
#else
        error = "--java-bridge: this build has no Java transport (configure with -DEMBERLINE_JNI=ON)";
        return false;
#endif
    }
    Leaderboard::Initialize();

    StoreOptions storeOptions = StoreOptions::FromEnvironment();
    if (!o.storeKey.empty()) storeOptions.hmacKey = o.storeKey;
    const std::string path = o.store.empty() ? KeyValueStore::DefaultPath() : o.store;
    gStore = KeyValueStore::Open(path, storeOptions);
    if (!gStore) {
        error = "cannot open the store at " + path;
        return false;
    }
    gSecure = SecureStore::Open(*gStore, storeOptions);
    KeyValueStore::SetCurrent(gStore.get());
    SecureStore::SetCurrent(gSecure.get());
    // A player who has seen the guided start: the game scene opens in the base.
    if (o.skipTutorial) game::GameStore::SetBool(game::keys::NeedTutorial, false);

    // Systems run in the order they are added: physics in the fixed steps, UI
    // routing after Update, navigation then animation after LateUpdate, sound
    // last; the renderer joins in main(); the store commits at the very end.
    InstallSceneLoader();
    InstallServices();  // the ad bridge's answers reach the game at the frame's start
    InstallPhysics();
    InstallUI();
    InstallNavigation();
    InstallInput();
    if (o.autoplay)
        InstallAutoPlay(o.autoplayReport,
                        o.autoplayWaves);  // right after the input system: the bot's presses count this frame
    InstallAnimation();
    InstallAudio(!o.headless);
    Button::SetClickFeedback([] { Audio::PlayFlat("button_click", 0.8f); });
    FrameLoop::Instance().AddSystem(std::make_unique<StoreCommitSystem>());
    return true;
}

void ShutDownEngine() {
    FrameLoop::Instance().Reset();
    if (gStore) gStore->Commit();
    SecureStore::SetCurrent(nullptr);
    KeyValueStore::SetCurrent(nullptr);
    gSecure.reset();
    gStore.reset();
}

}  // namespace app
