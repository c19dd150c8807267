#pragma once
// A fresh engine for each test: empty scenes, no systems, time at zero.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::Instance().Reset();
        platform::Random::Seed(1234);
        platform::Clock::ResetToHost();
        platform::Log::ResetOnceKeys();
    }
    void TearDown() override { platform::FrameLoop::Instance().Reset(); }

    // Runs n frames of dt seconds.
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) platform::FrameLoop::Instance().Step(dt);
    }
    static platform::Scene& ActiveScene() { return *platform::SceneManager::Instance().activeScene(); }
};
