// UI cost per frame: layout, draw list and hit tests for a canvas of 500
// widgets (goal: under 0.2 ms), shaping a large text set in every language
// once, and what unchanged texts cost afterwards (goal: no allocation).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/ui/WidgetGroup.h"

// Every allocation of the process is counted, so a benchmark can report how
// many happened per frame. (g++ misreads the malloc/free pair once inlined.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Counts calls to new, not bytes, and is never lowered, so readers take the difference of two
// loads. It is atomic because any thread may allocate.
std::atomic<long long> gAllocations{0};
}
// malloc(0) may return null, which new may not, so a zero size asks for one byte. A failed malloc
// throws, as callers of plain new expect.
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the scalar form, so an array allocation is counted once.
void* operator new[](std::size_t n) { return operator new(n); }
// Memory comes from malloc above, so each delete form must hand it to free; the sized forms ignore
// the size.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace platform;

namespace {

// Anchors and pivot all sit at the top-left corner, so (x, y) is the offset of that corner with y
// growing downwards, hence the minus: y = 270 is stored as -270. With both anchors on one point,
// the size delta is the full size.
RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, -y});
    return rt;
}

GameObject* MakeCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    return canvas;
}

// 20 windows, each a group with a vertical list of 12 rows (image, button
// and a label): 500 widgets.
int BuildWidgets(GameObject* canvas) {
    // Counts each window once and each row twice (image with button, then label): 20 * (1 + 12 *
    // 2) = 500.
    int widgets = 0;
    for (int w = 0; w < 20; ++w) {
        GameObject* window = GameObject::Create("Window" + std::to_string(w), canvas->transform());
        // Five columns by four rows; w / 5 is integer division. Window 7 goes to (760, 270), and
        // the last one ends at (1890, 1070), inside the 1920 x 1080 screen.
        Place(window, (w % 5) * 380.0f, (w / 5) * 270.0f, 370, 260);
        window->AddComponent<WidgetGroup>();
        window->AddComponent<VerticalLayoutGroup>()->spacing = 2;
        ++widgets;
        for (int r = 0; r < 12; ++r) {
            GameObject* row = GameObject::Create("Row" + std::to_string(r), window->transform());
            // Position is left at zero because the window's layout group stacks the rows.
            Place(row, 0, 0, 370, 20);
            row->AddComponent<Image>();
            row->AddComponent<Button>()->onClick.AddListener([] {});
            GameObject* label = GameObject::Create("Label", row->transform());
            auto* rt = label->AddComponent<RectTransform>();
            rt->Stretch(2);
            auto* text = label->AddComponent<Text>();
            text->text = "Row " + std::to_string(r) + " $" + std::to_string(100 * (w + 1));
            text->fontSize = 16;
            // Keeps labels out of hit testing, so a touch lands on the row's button beneath.
            text->raycastTarget = false;
            widgets += 2;
        }
    }
    return widgets;
}

const char* const kPhrases[] = {
    "Start game",
    "Играть",
    "Empezar juego",
    "Spiel beginnen",
    "Começar o jogo",
    "게임을 시작하다",
    "ゲームを始める",
    "开始游戏",
    "Wave <color=#ff3333>12</color> begins in <size=40>10</size> s",
    "Зомби прорвались через окно",
    "木板已钉好，准备迎接下一波",
    "판자를 창문에 못으로 박으세요",
    "武器を購入しました",
    "Revival for advertising",
};

void Step() { FrameLoop::Instance().Step(1.0f / 60); }

// Calls the UI system's visibility step directly in the timed loop instead of running whole
// frames, so the other systems' work stays out of the figure.
void BM_LayoutAndHitTest500Widgets(benchmark::State& state) {
    FrameLoop::Instance().Reset();
    Canvas::SetScreenSize(1920, 1080);
    InstallUI();
    GameObject* canvas = MakeCanvas();
    const int widgets = BuildWidgets(canvas);
    UISystem* ui = FrameLoop::Instance().GetSystem<UISystem>();
    for (int i = 0; i < 3; ++i) Step();  // shape every label once
    long long allocations = 0;
    int hits = 0;
    for (auto _ : state) {
        // Sampled inside the loop, so allocations made by the benchmark library between iterations
        // are not charged to the UI.
        const long long before = gAllocations.load();
        ui->OnVisibility();             // layout and the draw list
        for (int k = 0; k < 10; ++k) {  // ten fingers' worth of hit tests
            // Points run diagonally from (37, 13) to (1747, 913), so they fall in different
            // windows. A negative result means nothing was hit.
            const int n = ui->tree().HitTest({37.0f + 190 * k, 13.0f + 100 * k});
            hits += n >= 0;
        }
        allocations += gAllocations.load() - before;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["widgets"] = widgets;
    state.counters["nodes"] = static_cast<double>(ui->tree().nodes().size());
    // kAvgIterations divides the summed count by the number of iterations.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_LayoutAndHitTest500Widgets)->Unit(benchmark::kMicrosecond);

// Builds texts from the phrases in every language, 40 of each, in a scroll of columns.
std::vector<Text*> BuildTextSet(GameObject* canvas, int copies) {
    std::vector<Text*> texts;
    int i = 0;
    for (int c = 0; c < copies; ++c)
        for (const char* phrase : kPhrases) {
            GameObject* go = GameObject::Create("T", canvas->transform());
            // Six columns of 320 fill the width and 40 rows of 27 the height. The row wraps after
            // 240 texts, so text 240 lies on top of text 0 and all stay on screen.
            Place(go, (i % 6) * 320.0f, (i / 6 % 40) * 27.0f, 310, 60);
            auto* t = go->AddComponent<Text>();
            // The copy number makes every string different, so no two texts in the set are equal.
            t->text = std::string(phrase) + " " + std::to_string(c);
            // Cycles through sizes 20, 24 and 28 from one copy to the next.
            t->fontSize = 20 + (c % 3) * 4;
            texts.push_back(t);
            ++i;
        }
    return texts;
}

// Times only the first layout of 14 * 40 = 560 new texts; building and tearing down the scene
// happen with the timer paused. No frame may run before that layout, or the shaping would already
// be done.
void BM_ShapeMultiLanguageTextSetOnce(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FrameLoop::Instance().Reset();
        Canvas::SetScreenSize(1920, 1080);
        InstallUI();
        GlyphAtlas::Instance().Clear();  // rasterize from scratch
        GameObject* canvas = MakeCanvas();
        const auto texts = BuildTextSet(canvas, 40);
        state.ResumeTiming();
        FrameLoop::Instance().GetSystem<UISystem>()->tree().Layout();
        state.PauseTiming();
        state.counters["texts"] = static_cast<double>(texts.size());
        state.counters["atlas glyphs"] = static_cast<double>(GlyphAtlas::Instance().glyphCount());
        FrameLoop::Instance().Reset();
        // The timer must be running again here, because the next iteration starts by pausing it.
        state.ResumeTiming();
    }
}
// The iteration count is fixed because each one rebuilds the whole scene outside the timing.
BENCHMARK(BM_ShapeMultiLanguageTextSetOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnchangedTextsPerFrame(benchmark::State& state) {
    FrameLoop::Instance().Reset();
    Canvas::SetScreenSize(1920, 1080);
    InstallUI();
    GameObject* canvas = MakeCanvas();
    const auto texts = BuildTextSet(canvas, 40);
    for (int i = 0; i < 3; ++i) Step();
    // Sums the shape counts after the warm-up frames, so the later difference covers just the
    // measured ones.
    uint64_t shapedBefore = 0;
    for (const Text* t : texts) shapedBefore += t->shaper().shapeCount();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load();
        Step();  // a whole frame: routing, layout, draw list
        allocations += gAllocations.load() - before;
    }
    uint64_t shapedAfter = 0;
    for (const Text* t : texts) shapedAfter += t->shaper().shapeCount();
    state.counters["texts"] = static_cast<double>(texts.size());
    state.counters["glyphs drawn"] = static_cast<double>(UI::DrawList()->glyphs().size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // A total over all measured frames, not an average; zero means no text was shaped again.
    state.counters["reshapes"] = static_cast<double>(shapedAfter - shapedBefore);
    // Comes last, since the texts and the draw list are read for the counters above.
    FrameLoop::Instance().Reset();
}
BENCHMARK(BM_UnchangedTextsPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
