#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "gfx/Canvas.h"
#include "kit/Application.h"
#include "kit/Renderer.h"
#include "kit/Window.h"
#include "sys/RunLoop.h"

namespace ravo::bench {

// A visible window of the default device on a clean main run loop, for frame benchmarks.
struct BenchScreen {
    BenchScreen() {
        sys::RunLoop::main().adoptCurrentThread();
        kit::Application::shared().reset();
        window = std::make_shared<kit::Window>();
        window->makeKeyAndVisible();
    }
    ~BenchScreen() {
        kit::Application::shared().reset();
        sys::RunLoop::main().reset();
    }
    BenchScreen(const BenchScreen&) = delete;
    BenchScreen& operator=(const BenchScreen&) = delete;

    // One frame: the posted passes, layout and display, then the screen drawn at scale 2.
    void frame() {
        sys::RunLoop::main().runUntilIdle();
        window->update();
        benchmark::DoNotOptimize(kit::Renderer::drawScreen(2).pixels().data);
    }

    std::shared_ptr<kit::Window> window;
};

}  // namespace ravo::bench
