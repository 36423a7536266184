// Every clip the game uses, by file name. Each recipe renders mono samples in [-1, 1] at SAMPLE_RATE.
#pragma once

#include <span>
#include <vector>

namespace soundgen {

struct Recipe {
    const char* name;  // file name without ".wav"
    bool loops;        // seamless when played back to back
    std::vector<double> (*render)();
};

std::span<const Recipe> Recipes();

std::vector<double> RenderClick();
std::vector<double> RenderWin();
std::vector<double> RenderFail();
std::vector<double> RenderCoin();
std::vector<double> RenderPop();
std::vector<double> RenderHorn();
std::vector<double> RenderPaint();
std::vector<double> RenderBridge();
std::vector<double> RenderBlast();
std::vector<double> RenderEngine();
std::vector<double> RenderFootsteps();
std::vector<double> RenderMusic();

}  // namespace soundgen
