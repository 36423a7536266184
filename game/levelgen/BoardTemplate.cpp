/*
 * Builds the scene JSON of one generated level from its character grid. The grid is first cut into
 * road and water rectangles; markers in it give the places of crowds, paint points, parkings and
 * coins. From these come the road boxes, the decorations that keep clear of them, the obstacles,
 * and one waiting car with its route per parking. Objects refer to each other by ids that start
 * with the level's prefix, and the layout component at the end lists those ids in parallel arrays,
 * so entry n of each array belongs to crowd n.
 */
#include "game/levelgen/BoardTemplate.h"

#include "game/levelgen/ObstacleTemplate.h"
#include "game/levelgen/SceneJson.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace trailtown::levelgen {

namespace {

using namespace scene;

// The pipeline's measures (tools/levels/geometry.py, cars.py, level_cars.py); the two must agree,
// which tools/levelgen's board test checks.
constexpr double ROAD_TOP = 0.01;
constexpr double CROWD_Y = 0.02;
// Half the size of the Base box, which is scaled to 12 by 19; the front-edge tests compare against
// these.
constexpr double BOARD_HALF_WIDTH = 6.0, BOARD_HALF_DEPTH = 9.5;
constexpr double BOARD_KERB_HALF_WIDTH = 6.3;
constexpr double CAR_Y = 0.3;
constexpr double CAR_WAIT_Z = 10.1;
// The exit road starts at the board's far edge, so EXIT_Z0 has to stay equal to BOARD_HALF_DEPTH.
constexpr double EXIT_Z0 = 9.5, EXIT_Z1 = 12.9;
constexpr double EXIT_HALF_WIDTH = 7.4;

struct Rect {
    // Centre and full size on the ground plane, w along x and d along z; the edges are at half of
    // these from the centre.
    double x, z, w, d;
};

// Python's round(v, 3) and round(v) (halves to even), as the pipeline's numbers come from them.
double Round3(double v) {
    // Printing picks the nearest three decimals from the value itself; multiplying by 1000 first
    // would add a rounding error of its own.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return std::strtod(buf, nullptr);
}
long RoundEven(double v) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<long>(std::nearbyint(v));
}
// Python's % for a positive divisor: never negative.
int PyMod(int a, int b) {
    // For -7 and 3 the inner remainder is -1, plus 3 is 2, and the outer remainder leaves 2; C++
    // alone would give -1.
    return ((a % b) + b) % b;
}
// Python's float // (CPython's float_floor_div).
double FloorDiv(double a, double b) {
    // The remainder is taken off before dividing, so the quotient is all but whole: 5 over 1.6
    // leaves 0.2, and 4.8 over 1.6 gives 3. The last test mends a quotient that landed just under
    // a whole number.
    double mod = std::fmod(a, b);
    double div = (a - mod) / b;
    if (mod != 0 && ((b < 0) != (mod < 0))) div -= 1.0;
    double floored = std::floor(div);
    if (div - floored > 0.5) floored += 1.0;
    return floored;
}

Json TopFace(const std::string& name, const std::string& material, double x0, double x1, double z0, double z1,
             double y) {
    // A Plane is taken as 10 units across at scale 1, hence the tenths: a face 2 wide gets scale
    // 0.2. The bounds must come in ascending order or the scale turns negative.
    return MakeVisual({name, "Plane", material, Vec((x0 + x1) / 2, y, (z0 + z1) / 2),
                       Vec((x1 - x0) / 10, 1, (z1 - z0) / 10)});
}

Json FrontFace(const std::string& name, const std::string& material, double x0, double x1, double y0,
               double y1, double z) {
    return MakeVisual(
        {name, "Quad", material, Vec((x0 + x1) / 2, (y0 + y1) / 2, z), Vec(x1 - x0, y1 - y0, 1)});
}

// tools/levels/palette.py
const std::map<std::string, std::string>& MainColors() {
    static const std::map<std::string, std::string> main = {{"Blue", "#2F80ED"},
                                                            {"Red", "#EB5757"},
                                                            {"Orange", "#F2994A"},
                                                            {"Pink", "#E86FB5"},
                                                            {"Green", "#27AE60"}};
    return main;
}

std::string Mix(const std::string& a, const std::string& b, double t) {
    std::string out = "#";
    // The pairs of hex digits start at 1, 3 and 5, after the '#'. Mixing #2F80ED with white at 0.6
    // takes red from 47 to 171.8, printed as AC, and gives #ACCCF8 in all.
    for (int i : {1, 3, 5}) {
        double x = std::stoi(a.substr(static_cast<std::size_t>(i), 2), nullptr, 16) / 255.0;
        double y = std::stoi(b.substr(static_cast<std::size_t>(i), 2), nullptr, 16) / 255.0;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(RoundEven(255 * (x + (y - x) * t))));
        out += buf;
    }
    return out;
}

// --- the board grid (tools/levels/board_grid.py) ---

bool RoadCell(char ch) {
    // Markers stand on road, so their cells count as road too; left out, each would cut a hole in
    // the rectangles.
    return ch == '#' || (ch >= 'A' && ch <= 'E') || (ch >= 'a' && ch <= 'e') || (ch >= '1' && ch <= '5') ||
           ch == '$' || ch == '*';
}

std::pair<double, double> CellCenter(double col, double row) {
    // Puts the middle of the grid at the origin with cells one unit wide. Rows count down the grid
    // while z grows upwards, so row 0 has the largest z. Fractions are allowed, which MarkerCenter
    // uses.
    return {Round3(col - (COLUMNS - 1) / 2.0), Round3((ROWS - 1) / 2.0 - row)};
}

bool WaterCell(char ch) {
    return ch == '~';
}

// The rectangles that cover the cells of a kind: the runs of each row, each merged into the same runs
// of the rows below it.
std::vector<Rect> RoadRects(const std::vector<std::string>& grid, bool (*kind)(char) = RoadCell) {
    // Gives a row's runs as half-open column pairs: cells 2, 3 and 4 come out as {2, 5}. The grid
    // is indexed directly, so it needs ROWS rows of at least COLUMNS characters.
    auto runs = [&](int row) {
        std::vector<std::pair<int, int>> out;
        int col = 0;
        while (col < COLUMNS) {
            if (kind(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)])) {
                int end = col;
                while (end < COLUMNS &&
                       kind(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(end)]))
                    ++end;
                out.push_back({col, end});
                col = end;
            } else {
                ++col;
            }
        }
        return out;
    };
    std::vector<std::vector<std::pair<int, int>>> rowRuns;
    for (int r = 0; r < ROWS; ++r)
        rowRuns.push_back(runs(r));
    // Only a run with the same two ends counts as a continuation, so where a road widens a new
    // rectangle starts.
    auto has = [&](int row, std::pair<int, int> run) {
        const auto& v = rowRuns[static_cast<std::size_t>(row)];
        return std::find(v.begin(), v.end(), run) != v.end();
    };
    std::vector<Rect> rects;
    for (int row = 0; row < ROWS; ++row)
        for (auto run : rowRuns[static_cast<std::size_t>(row)]) {
            // This run was already taken in by the rectangle that began in a row above.
            if (row > 0 && has(row - 1, run)) continue;
            int bottom = row + 1;
            while (bottom < ROWS && has(bottom, run))
                ++bottom;
            // The mean of the first and last cell centres is the rectangle's centre. Run {2, 5}
            // over rows 4 to 6 has bottom 7, so both sides come out as 3.
            auto [x0, z0] = CellCenter(run.first, row);
            auto [x1, z1] = CellCenter(run.second - 1, bottom - 1);
            rects.push_back({Round3((x0 + x1) / 2), Round3((z0 + z1) / 2), Round3(run.second - run.first),
                             Round3(bottom - row)});
        }
    return rects;
}

// A marker's centre: the mean of its cells, as a world point.
std::pair<double, double> MarkerCenter(const std::vector<std::string>& grid, char ch) {
    double rows = 0, cols = 0;
    int n = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == ch) {
                rows += r;
                cols += c;
                ++n;
            }
    // A marker over rows 3 and 4 of column 5 gives row 3.5, the line between the cells. A marker
    // not in the grid gives the origin.
    return n ? CellCenter(cols / n, rows / n) : std::pair<double, double>{0, 0};
}

// --- one level's board (tools/levels/board.py) ---

bool InsideRoad(double x, double z, const std::vector<Rect>& roads, double margin) {
    // The margin widens each rectangle on all four sides; touching the widened edge counts as
    // inside.
    for (const Rect& r : roads)
        if (std::abs(x - r.x) <= r.w / 2 + margin && std::abs(z - r.z) <= r.d / 2 + margin) return true;
    return false;
}

Json Decorations(int lv, const std::vector<Rect>& roads) {
    Json out = Json::array();
    int n = 0;
    static const char* ROOFS[] = {"Roof", "Roof2", "Roof3"};
    // Tries 60 spots, 2 units apart, and uses no random numbers, so the same level gets the same
    // scenery on each run.
    for (int gx = -5; gx < 6; gx += 2)
        for (int gz = -9; gz < 10; gz += 2) {
            const double x = gx, z = gz;
            if (InsideRoad(x, z, roads, 0.9)) continue;
            ++n;
            // Picks the kind of object, with the level shifting the pattern. For level index 1 at
            // x -1, z -9, k is -33: a house, turned 45 degrees since k is odd, and 0.5 high. The
            // gz term is a multiple of 3, so it drops out of the choice and a column holds one
            // kind. PyMod is needed as k can be negative.
            const int k = gx * 7 + gz * 3 + lv;
            const std::string num = std::to_string(n);
            if (PyMod(k, 3) == 0) {
                // One of 0.5, 0.7 or 0.9; walls, window and roof are all placed from it.
                const double h = 0.5 + PyMod(gx + gz + lv, 3) * 0.2;
                const std::string roof = ROOFS[PyMod(gx + 2 * gz + lv, 3)];
                Json o = Obj("House" + num);
                o["position"] = Vec(x, 0, z);
                o["rotation"] = Vec(0, 45 * PyMod(k, 2), 0);
                o["children"] = Json::array(
                    {MakeVisual({"Walls", "Cube", "Building", Vec(0, h / 2, 0), Vec(0.9, h, 0.9)}),
                     MakeVisual({"Door", "Quad", "Trunk", Vec(0, 0.15, -0.451), Vec(0.2, 0.3, 1)}),
                     MakeVisual(
                         {"Window", "Quad", "Window", Vec(0.25, h * 0.65, -0.451), Vec(0.18, 0.16, 1)}),
                     MakeVisual(
                         {"Roof", "Cone", roof, Vec(0, h + 0.22, 0), Vec(1.1, 0.45, 1.1), {}, false, 12})});
                out.push_back(o);
            } else if (PyMod(k, 3) == 1) {
                Json o = Obj("Tree" + num);
                o["position"] = Vec(x + 0.2, 0, z - 0.2);
                o["children"] = Json::array(
                    {MakeVisual(
                         {"Trunk", "Cylinder", "Trunk", Vec(0, 0.2, 0), Vec(0.12, 0.2, 0.12), {}, false, 6}),
                     MakeVisual(
                         {"Crown", "Cone", "Tree", Vec(0, 0.7, 0), Vec(0.7, 0.8, 0.7), {}, true, 10})});
                out.push_back(o);
            } else {
                Json o = Obj("Bush" + num);
                o["position"] = Vec(x - 0.2, 0, z + 0.2);
                o["children"] = Json::array(
                    {MakeVisual(
                         {"Trunk", "Cylinder", "Trunk", Vec(0, 0.15, 0), Vec(0.1, 0.15, 0.1), {}, false, 6}),
                     MakeVisual(
                         {"Crown", "Sphere", "TreeLight", Vec(0, 0.5, 0), Vec(0.65, 0.6, 0.65), {}, true, 8}),
                     MakeVisual({"Crown2",
                                 "Sphere",
                                 "TreeLight",
                                 Vec(0.3, 0.3, 0.25),
                                 Vec(0.4, 0.35, 0.4),
                                 {},
                                 false,
                                 8})});
                out.push_back(o);
            }
        }
    return out;
}

Json StartBase(const std::string& c, double x, double z, const std::string& name) {
    Json o = Obj(name);
    o["position"] = Vec(x, 0, z);
    // The layers are stacked a few thousandths apart, all above the road's top at 0.01, so that
    // they do not flicker against each other; keep their order when changing a height.
    o["children"] = Json::array(
        {MakeVisual(
             {"Rim", "Disc", "Dark_" + c, Vec(0, 0.012, 0), Vec(1.55, 1, 1.55), {}, false, DISC_SEGMENTS}),
         MakeVisual(
             {"Fill", "Disc", "Pad_" + c, Vec(0, 0.014, 0), Vec(1.4, 1, 1.4), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Badge", "Disc", "Dark_" + c, Vec(0, 0.016, -0.95), Vec(0.5, 1, 0.5), {}, false, 16}),
         MakeVisual({"Symbol", "Plane", "Symbol_" + c, Vec(0, 0.02, -0.95), Vec(0.035, 1, 0.035)})});
    return o;
}

Json RoadLines(const std::vector<Rect>& roads) {
    Json out = Json::array();
    for (std::size_t i = 0; i < roads.size(); ++i) {
        const Rect& r = roads[i];
        // The line runs along the longer side; a square counts as running along z.
        const bool alongZ = r.d >= r.w;
        const double length = alongZ ? r.d : r.w;
        // Each dash takes 1.6 units. A road 5 long gets 3 dashes, 4.8 units, and the line's centre
        // shifts to -0.1, since it starts at the road's lower end and leaves the rest at the
        // other.
        const int n = static_cast<int>(FloorDiv(length, 1.6));
        // Shorter than one dash: no line, and the line names skip this road's number.
        if (n == 0) continue;
        const double t = -length / 2 + n * 1.6 / 2;
        const double px = alongZ ? r.x : r.x + t, pz = alongZ ? r.z + t : r.z;
        // Dashes are laid along z, so a road along x is turned by 90 degrees.
        out.push_back(
            MakeVisual({"Line" + std::to_string(i), "Dashes", "RoadLine", Vec(px, ROAD_TOP + 0.004, pz),
                        Vec(0.08, 1, n * 1.6), alongZ ? Json() : Vec(0, 90, 0), false, n}));
    }
    return out;
}

std::vector<std::pair<double, double>> BoardFront(std::vector<std::pair<double, double>> covered) {
    std::vector<std::pair<double, double>> free, out;
    // Sweeps from left to right, as the point up to which the edge is dealt with. Covered {-1, 1}
    // and {0, 3} leave {-6, -1} and {3, 6}.
    double x = -BOARD_HALF_WIDTH;
    // The sweep needs the stretches by their left ends; the parameter is a copy, so the caller's
    // order stays.
    std::sort(covered.begin(), covered.end());
    for (auto [a, b] : covered) {
        if (a > x + 1e-6) free.push_back({x, std::min(a, BOARD_HALF_WIDTH)});
        x = std::max(x, b);
    }
    if (x < BOARD_HALF_WIDTH - 1e-6) free.push_back({x, BOARD_HALF_WIDTH});
    for (auto [a, b] : free)
        if (b - a > 1e-6) out.push_back({std::round(a * 1e4) / 1e4, std::round(b * 1e4) / 1e4});
    return out;
}

// tools/levels/templates.py
Json PaintPoint(const std::string& c, double x, double z, const std::string& name, const std::string& id) {
    // The manager points at the splash by id, so the same string goes into both objects.
    const std::string sid = id + "_splash";
    // at throws for a colour outside the five in the table.
    const std::string main = MainColors().at(c);
    Json o = Obj(name);
    o["tag"] = "Paint";
    o["position"] = Vec(x, 0, z);
    o["components"] = Json::array({{{"type", "colorPoint_Manager"}, {"colorType", c}, {"splash", Ref(sid)}},
                                   {{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(0, 0.1, 0)},
                                    {"size", Vec(1.4, 0.2, 1.4)}}});
    Json splash = Obj("Splash");
    splash["id"] = sid;
    splash["position"] = Vec(0, 0.1, 0);
    splash["components"] = Json::array({{{"type", "ParticleSystem"},
                                         {"startColor", main},
                                         {"playOnAwake", false},
                                         {"burstCount", 40},
                                         {"startLifetime", 0.7},
                                         {"startSpeed", 3.5},
                                         {"startSize", 0.2},
                                         {"spread", 60},
                                         {"gravity", 8},
                                         {"endColor", Mix(main, "#FFFFFF", 0.6)}}});
    // Glow, rim, pad and symbol lie one above the other by 0.005, and the trigger box of 1.4 just
    // covers the rim of 1.35.
    o["children"] = Json::array(
        {Glow("Glow", "Paint_" + c, Vec(0, 0.015, 0), 2.4),
         MakeVisual(
             {"Rim", "Disc", "Dark_" + c, Vec(0, 0.02, 0), Vec(1.35, 1, 1.35), {}, false, DISC_SEGMENTS}),
         MakeVisual(
             {"Pad", "Disc", "Pad_" + c, Vec(0, 0.025, 0), Vec(1.15, 1, 1.15), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Symbol", "Plane", "Symbol_" + c, Vec(0, 0.03, 0), Vec(0.06, 1, 0.06)}), splash});
    o["id"] = id;
    return o;
}

Json Parking(const std::string& c, double x, double z, const std::string& name, const std::string& id) {
    Json o = Obj(name);
    o["tag"] = "Parking";
    o["position"] = Vec(x, 0, z);
    o["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(0, 0.1, 0)},
                                    {"size", Vec(1.8, 0.2, 1.6)}}});
    Json bay = Obj("Bay");
    bay["position"] = Vec(0, 0.015, 0);
    // At tenths the bay is 1.8 by 1.6, the same as the trigger box. The border lies a little lower
    // and is 2 by 1.8, so a rim of 0.1 shows all round.
    bay["scale"] = Vec(0.18, 1, 0.16);
    bay["components"] = Json::array({{{"type", "MeshFilter"}, {"mesh", "Plane"}},
                                     {{"type", "MeshRenderer"}, {"material", "Parking_" + c}},
                                     {{"type", "TargetPoint"}}});
    o["children"] = Json::array(
        {bay, MakeVisual({"Border", "Plane", "Dark_" + c, Vec(0, ROAD_TOP + 0.002, 0), Vec(0.2, 1, 0.18)}),
         MakeVisual({"Letter", "Plane", "ParkingP", Vec(-0.35, 0.025, 0), Vec(0.07, 1, 0.07)}),
         MakeVisual({"Symbol", "Plane", "Symbol_" + c, Vec(0.4, 0.025, 0), Vec(0.055, 1, 0.055)}),
         MakeVisual(
             {"Post", "Cylinder", "Dark_" + c, Vec(0.95, 0.25, 0.75), Vec(0.08, 0.25, 0.08), {}, false, 6}),
         MakeVisual({"Sign", "Cube", "Pad_" + c, Vec(0.95, 0.6, 0.75), Vec(0.36, 0.36, 0.05)})});
    o["id"] = id;
    return o;
}

// --- board coins (tools/levels/pickups.py, interface.py) ---

constexpr double COIN_Y = 0.55;

Json RectTransform(Json anchorMin, Json anchorMax, Json pivot, Json pos, Json size) {
    return {{"type", "RectTransform"},
            {"anchorMin", std::move(anchorMin)},
            {"anchorMax", std::move(anchorMax)},
            {"pivot", std::move(pivot)},
            {"anchoredPosition", std::move(pos)},
            {"sizeDelta", std::move(size)}};
}

Json At(Json anchor, Json pos, Json size, Json pivot = {}) {
    // Without a pivot the element hangs by the same point it is anchored to. The anchor is used
    // more than once, so it is copied and not moved.
    return RectTransform(anchor, anchor, pivot.is_null() ? anchor : pivot, std::move(pos), std::move(size));
}

Json Image(const std::string& name, Json transform, const std::string& color, int radius,
           Json children = {}) {
    Json o = Obj(name);
    o["transform"] = std::move(transform);
    o["components"] =
        Json::array({{{"type", "Image"}, {"color", color}, {"cornerRadius", radius}, {"softness", 0}}});
    if (!children.is_null() && !children.empty()) o["children"] = std::move(children);
    return o;
}

Json BoardCoin(double x, double z, const std::string& name, const std::string& id, long turn) {
    Json o = Obj(name);
    o["position"] = Vec(x, COIN_Y, z);
    o["rotation"] = Json::array({0, turn, 0});
    o["components"] =
        Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Vec(1.2, 1.0, 1.2)}},
                     {{"type", "Coin"}, {"rotateSpeed", 60}, {"particlesPrefab", Tpl("CoinBurst")}}});
    // The shadow's offset takes the coin's own height off again, which leaves it 0.01 above the
    // ground.
    o["children"] = Json::array(
        {MakeVisual({"Disc", "Cylinder", "Coin", Vec(0, 0, 0), Vec(0.9, 0.05, 0.9), Vec(90, 0, 0), true, 16}),
         MakeVisual(
             {"Face", "Cylinder", "CoinFace", Vec(0, 0, 0), Vec(0.62, 0.06, 0.62), Vec(90, 0, 0), false, 16}),
         Glow("Shadow", "BlobShadow", Vec(0, 0.01 - COIN_Y, 0), 0.6)});
    o["id"] = id;
    return o;
}

// The coins and, only where there are some, the count of those picked up.
Json Coins(const std::vector<std::string>& grid, const std::string& p) {
    Json out = Json::array();
    int n = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '$') {
                auto [x, z] = CellCenter(c, r);
                const std::string num = std::to_string(n);
                // The turn sets neighbours apart: coin 1 gets 138, coin 2 gets 95 and coin 3, from
                // 412.5, gets 52.
                out.push_back(
                    BoardCoin(x, z, "BoardCoin" + num, p + "coin" + num, RoundEven(137.5 * n) % 180));
                ++n;
            }
    if (n == 0) return out;
    Json icon = Image(
        "CoinIcon", At(Json::array({0, 0.5}), Json::array({6, 0}), Json::array({44, 44})), "#F2C94C", 22,
        Json::array({Image("Inner", At(Json::array({0.5, 0.5}), Json::array({0, 0}), Json::array({28, 28})),
                           "#E0A82E", 14)}));
    Json count = Obj("Count");
    count["transform"] = RectTransform(Json::array({0, 0}), Json::array({1, 1}), Json::array({0.5, 0.5}),
                                       Json::array({24, 0}), Json::array({-60, 0}));
    count["components"] = Json::array({{{"type", "Text"},
                                        {"text", "0"},
                                        {"fontSize", 36},
                                        {"alignment", "MiddleCenter"},
                                        {"outline", true}}});
    count["id"] = p + "coinCount";
    Json counter = Image(
        "Picked",
        At(Json::array({0.5, 1}), Json::array({0, -120}), Json::array({150, 56}), Json::array({0.5, 1})),
        "#1E263366", 32, Json::array({icon, count}));
    // The counter finds its label by the id given to the text above, so both strings must match.
    counter["components"].push_back({{"type", "CoinContainer"}, {"cointCountText", Ref(p + "coinCount")}});
    Json canvas = Obj("CoinCounter");
    canvas["transform"] = {{"type", "RectTransform"}};
    canvas["components"] = Json::array({{{"type", "Canvas"}, {"sortingOrder", 1}}});
    canvas["children"] = Json::array({counter});
    out.push_back(canvas);
    return out;
}

// --- the cars (tools/levels/cars.py, level_cars.py, camera.py) ---

struct Car {
    // The path name also picks the car's template; route points are x and z pairs, with the height
    // added later.
    std::string color, path;
    double spawnX = 0;
    std::vector<std::pair<double, double>> route;
    Rect finish{};
};

// Where the camera's line of sight past (x, 0, z) meets height y below the board.
std::pair<double, double> BehindBoardEdge(double x, double z, double y) {
    const double pitch = 57.0 * M_PI / 180.0, dist = 35.0;
    const double fwd[3] = {0.0, -std::sin(pitch), std::cos(pitch)};
    const double centre[3] = {0.0, 0.0, 0.4};
    const double cx = Round3(centre[0] - fwd[0] * dist), cy = Round3(centre[1] - fwd[1] * dist),
                 cz = Round3(centre[2] - fwd[2] * dist);
    // How far along the ray the height y is met, with 1 at the ground. For y below 0 it passes 1:
    // at -0.05 it is about 1.0017, which moves x from 6 to 6.01.
    const double t = (cy - y) / cy;
    return {cx + (x - cx) * t, cz + (z - cz) * t};
}

Json ExitRoad() {
    const double z0 = EXIT_Z0, z1 = EXIT_Z1, zc = (z0 + z1) / 2, depth = z1 - z0;
    Json lines = Json::array();
    for (int k = 0, v = -4; v < 5; ++v, ++k)
        lines.push_back(MakeVisual({"Line" + std::to_string(k), "Cube", "RoadLine",
                                    Vec(v * 1.6, ROAD_TOP + 0.002, zc + 0.1), Vec(0.7, 0.004, 0.08)}));
    Json surface = Obj("Surface");
    // Half the box's height below ROAD_TOP, so the top of the collider is level with the road.
    surface["position"] = Vec(0, ROAD_TOP - 0.25, zc);
    surface["scale"] = Vec(2 * EXIT_HALF_WIDTH, 0.5, depth);
    surface["components"] = Json::array({{{"type", "BoxCollider"}}});
    const double w = EXIT_HALF_WIDTH, k = EXIT_HALF_WIDTH + 0.1;
    const double kerbZ0 = z0 - 0.15, kerbZ1 = z1 + 0.15, kerbY0 = -0.55, kerbY1 = -0.05;
    // The road's front face starts where the sight line past the board's corner reaches kerb
    // height; nearer in, the board hides it.
    const double bx = BehindBoardEdge(BOARD_HALF_WIDTH, z0, kerbY1).first;
    Json faces = Json::array(
        {MakeVisual({"Top", "Cube", "Road", Vec(0, ROAD_TOP / 2, zc), Vec(2 * w, ROAD_TOP, depth)})});
    // On the left side the products come out in falling order, and the faces need their lower
    // bound first: -6.01 and -7.4 become -7.4 and -6.01.
    auto sorted = [](double a, double b) {
        return std::pair<double, double>{std::min(a, b), std::max(a, b)};
    };
    for (int side : {-1, 1}) {
        const std::string s = std::to_string(side);
        auto xs = sorted(side * BOARD_KERB_HALF_WIDTH, side * k);
        auto ks = sorted(side * w, side * k);
        auto fs = sorted(side * bx, side * w);
        faces.push_back(TopFace("KerbCorner" + s, "RoadEdge", xs.first, xs.second, kerbZ0, z0, kerbY1));
        faces.push_back(FrontFace("KerbFront" + s, "RoadEdge", xs.first, xs.second, kerbY0, kerbY1, kerbZ0));
        faces.push_back(TopFace("KerbSide" + s, "RoadEdge", ks.first, ks.second, z0, z1, kerbY1));
        faces.push_back(FrontFace("Front" + s, "Road", fs.first, fs.second, kerbY1, 0, z0));
    }
    faces.push_back(TopFace("KerbEnd", "RoadEdge", -k, k, z1, kerbZ1, kerbY1));
    Json facesObj = Obj("Faces");
    facesObj["children"] = faces;
    Json linesObj = Obj("Lines");
    linesObj["children"] = lines;
    Json o = Obj("ExitRoad");
    o["children"] = Json::array({surface, facesObj, linesObj});
    return o;
}

Json Checks(const std::string& name, double x, double z, bool alongZ, double length, double width) {
    // Squares as near as possible to the strip's width, at least one: 3.4 by 0.6 gives 6, and 1.8
    // by 0.4, a tie at 4.5, gives 4. The counts go into the material's name, so a material of that
    // name has to exist.
    const long n = std::max(1L, RoundEven(length / width));
    const long rx = alongZ ? 1 : n, rz = alongZ ? n : 1;
    const std::string material = "FinishChecks_" + std::to_string(rx) + "x" + std::to_string(rz);
    Json scale = alongZ ? Vec(width / 10, 1, length / 10) : Vec(length / 10, 1, width / 10);
    return MakeVisual({name, "Plane", material, Vec(x, ROAD_TOP + 0.004, z), scale});
}

Json FinishArea(int i, const Rect& f) {
    const bool alongZ = f.d >= f.w;
    const double length = alongZ ? f.d : f.w, width = alongZ ? f.w : f.d;
    Json children = Json::array({Checks("Line", f.x, f.z, alongZ, length, width)});
    int k = 0;
    // The two poles stand 0.15 beyond the ends of the strip, outside the trigger box.
    for (double t : {-length / 2 - 0.15, length / 2 + 0.15}) {
        const double fx = alongZ ? f.x : f.x + t, fz = alongZ ? f.z + t : f.z;
        children.push_back(MakeVisual({"Pole" + std::to_string(k),
                                       "Cylinder",
                                       "Hub",
                                       Vec(fx, 0.45, fz),
                                       Vec(0.06, 0.45, 0.06),
                                       {},
                                       false,
                                       6}));
        children.push_back(MakeVisual({"Flag" + std::to_string(k), "Cube", "FinishDark", Vec(fx, 0.78, fz),
                                       alongZ ? Vec(0.02, 0.24, 0.34) : Vec(0.34, 0.24, 0.02)}));
        ++k;
    }
    Json o = Obj("Finish" + std::to_string(i));
    o["tag"] = "Finish";
    // The object stays at the origin, so the box centre and the children can use board coordinates
    // as they are.
    o["position"] = Vec(0, 0, 0);
    o["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(f.x, CAR_Y, f.z)},
                                    {"size", Vec(f.w, 0.8, f.d)}}});
    o["children"] = children;
    return o;
}

// One car per crowd, waiting above its parking: the outermost on each side turns off to it, the
// others drive straight up, so no two share a lane out.
std::vector<Car> Cars(const std::vector<std::pair<std::string, double>>& parkings) {
    // The outermost parkings on either side; the values are plain copies, so the exact comparison
    // below holds.
    double lo = 1e9, hi = -1e9;
    for (const auto& [c, x] : parkings) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    std::vector<Car> cars;
    for (const auto& [c, x] : parkings) {
        Car car;
        car.color = c;
        car.spawnX = x;
        // A car turns off only if it is outermost and more than 2 from the middle: parkings at -4,
        // 0 and 4 give -1, 0 and 1, while -1 and 1 both drive straight.
        const int side = x < -2 && x == lo ? -1 : x > 2 && x == hi ? 1 : 0;
        if (side == 0) {
            car.path = "Linear";
            car.route = {{x, 13.4}};
            car.finish = {x, 12.6, 1.8, 0.4};
        } else {
            car.path = "CatmullRom";
            // From a parking at -4 the points are at x -4.3, -5.6 and -7.8, so the car crosses the
            // finish at -6.8, which spans the exit road's depth from 9.5 to 12.9.
            car.route = {{Round3(x + side * 0.3), 11.0}, {Round3(x + side * 1.6), 11.9}, {side * 7.8, 11.9}};
            car.finish = {side * 6.8, 11.2, 0.6, 3.4};
        }
        cars.push_back(car);
    }
    return cars;
}

}  // namespace

std::string BoardTemplateJson(const GenLevel& level, int levelIndex) {
    const std::string p = "L" + std::to_string(levelIndex) + "_";
    const std::vector<Rect> roads = RoadRects(level.grid);
    Json children = Json::array();
    Json ground = Obj("Ground");
    ground["id"] = p + "ground";
    children.push_back(ground);
    Json base = Obj("Base");
    base["tag"] = "Base";
    // Its top is at 0, under the roads' 0.01, so a ray from above meets the road first wherever
    // there is one.
    base["position"] = Vec(0, -0.25, 0);
    base["scale"] = Vec(12, 0.5, 19);
    base["components"] = Json::array({{{"type", "BoxCollider"}}});
    children.push_back(base);
    // Stretches of the front edge taken by roads; BoardFront turns them into the gaps that get
    // grass. The small tolerance is for rounding.
    std::vector<std::pair<double, double>> front;
    for (const Rect& r : roads)
        if (r.z - r.d / 2 <= -BOARD_HALF_DEPTH + 1e-6) front.push_back({r.x - r.w / 2, r.x + r.w / 2});
    int i = 0;
    for (auto [x0, x1] : BoardFront(front))
        children.push_back(
            FrontFace("GrassFront" + std::to_string(i++), "Grass", x0, x1, -0.1, 0, -BOARD_HALF_DEPTH));
    // The road box is scaled, so its children's heights are divided by h. The top's centre in
    // world terms is 0.005, which gives (0.005 + 0.24) / 0.5 = 0.49.
    const double y0 = ROAD_TOP - 0.25, h = 0.5;
    for (std::size_t n = 0; n < roads.size(); ++n) {
        const Rect& r = roads[n];
        Json road = Obj("Road" + std::to_string(n));
        road["tag"] = "Plane";
        road["position"] = Vec(r.x, y0, r.z);
        road["scale"] = Vec(r.w, h, r.d);
        road["components"] = Json::array({{{"type", "BoxCollider"}}});
        road["children"] = Json::array({MakeVisual(
            {"Top", "Cube", "Road", Vec(0, (ROAD_TOP / 2 - y0) / h, 0), Vec(1, ROAD_TOP / h, 1)})});
        // A road that reaches the front edge shows its cut side there, from -0.1 to 0 like the
        // grass.
        if (r.z - r.d / 2 <= -BOARD_HALF_DEPTH + 1e-6)
            road["children"].push_back(
                MakeVisual({"Front", "Quad", "Road", Vec(0, (-0.05 - y0) / h, -0.5), Vec(1, 0.1 / h, 1)}));
        children.push_back(road);
    }
    Json lines = Obj("RoadLines");
    lines["children"] = RoadLines(roads);
    children.push_back(lines);

    Json positions = Json::array(), templates = Json::array(), targets = Json::array();
    std::vector<GenCrowd> crowds = level.crowds;
    // Sorted by letter, so that the numbers in the ids and the order of the arrays do not hang on
    // the order in the level.
    std::sort(crowds.begin(), crowds.end(),
              [](const GenCrowd& a, const GenCrowd& b) { return a.letter < b.letter; });
    std::vector<std::pair<std::string, double>> parkings;
    for (std::size_t n = 0; n < crowds.size(); ++n) {
        const GenCrowd& crowd = crowds[n];
        const std::string& c = crowd.color;
        // Crowd 'B' has index 1, so its paint is marked 'b' and its parking '2'.
        const int index = crowd.letter - 'A';
        const std::string num = std::to_string(n);
        auto at = MarkerCenter(level.grid, crowd.letter);
        auto paint = MarkerCenter(level.grid, static_cast<char>('a' + index));
        auto park = MarkerCenter(level.grid, static_cast<char>('1' + index));
        children.push_back(PaintPoint(c, paint.first, paint.second, "Paint_" + c, p + "paint" + num));
        children.push_back(StartBase(c, at.first, at.second, "StartBase" + num));
        children.push_back(Parking(c, park.first, park.second, "Parking_" + c, p + "park" + num));
        Json pos = Obj("CrowdPosition" + num);
        pos["id"] = p + "pos" + num;
        pos["position"] = Vec(at.first, CROWD_Y, at.second);
        children.push_back(pos);
        // These arrays and parkings grow together, one entry a crowd; skipping one here would pair
        // crowds with the wrong parking.
        positions.push_back(Ref(p + "pos" + num));
        templates.push_back(Tpl("Crowd_" + c));
        targets.push_back(Ref(p + "park" + num));
        parkings.push_back({c, park.first});
    }
    Json crowdParent = Obj("Crowds");
    crowdParent["id"] = p + "crowds";
    children.push_back(crowdParent);
    std::vector<Area> water;
    std::vector<Rect> clear = roads;  // the decorations keep off the water as off the roads
    for (const Rect& w : RoadRects(level.grid, WaterCell)) {
        water.push_back({w.x, w.z, w.w, w.d});
        clear.push_back(w);
    }
    for (Json& o : ObstacleObjects(level, p, water))
        children.push_back(std::move(o));
    for (Json& coin : Coins(level.grid, p))
        children.push_back(std::move(coin));
    Json decor = Obj("Decor");
    decor["children"] = Decorations(levelIndex, clear);
    children.push_back(decor);

    // One car per entry of parkings, in the same order, so car n goes with crowd n.
    const std::vector<Car> cars = Cars(parkings);
    Json carPositions = Json::array(), carTemplates = Json::array();
    std::vector<Rect> finishes;
    for (std::size_t n = 0; n < cars.size(); ++n) {
        const Car& car = cars[n];
        const std::string num = std::to_string(n);
        Json route = Obj("Route" + num);
        route["id"] = p + "route" + num;
        route["children"] = Json::array();
        for (std::size_t k = 0; k < car.route.size(); ++k) {
            Json way = Obj("WayPoint" + std::to_string(k));
            way["position"] = Vec(car.route[k].first, CAR_Y, car.route[k].second);
            route["children"].push_back(way);
        }
        Json marker = Obj("CarPosition" + num);
        marker["id"] = p + "carpos" + num;
        marker["position"] = Vec(car.spawnX, CAR_Y, CAR_WAIT_Z);
        marker["rotation"] = Vec(0, 0, 0);
        marker["components"] =
            Json::array({{{"type", "Car_pathManager"}, {"Path_Parent_Obj", Ref(p + "route" + num)}}});
        children.push_back(route);
        children.push_back(marker);
        carPositions.push_back(Ref(p + "carpos" + num));
        // Gives for example Car_Red for a straight path and Car_Red_CatmullRom for a curved one.
        carTemplates.push_back(
            Tpl(car.path == "Linear" ? "Car_" + car.color : "Car_" + car.color + "_" + car.path));
        // Cars with the same finish share one area, which keeps two triggers from lying on each
        // other. Exact comparison will do, as equal values come from the same sums.
        auto same = [&](const Rect& f) {
            return f.x == car.finish.x && f.z == car.finish.z && f.w == car.finish.w && f.d == car.finish.d;
        };
        if (std::none_of(finishes.begin(), finishes.end(), same)) finishes.push_back(car.finish);
    }
    if (!cars.empty()) children.push_back(ExitRoad());
    for (std::size_t n = 0; n < finishes.size(); ++n)
        children.push_back(FinishArea(static_cast<int>(n), finishes[n]));
    Json carParent = Obj("Cars");
    carParent["id"] = p + "cars";
    children.push_back(carParent);

    // Without a bulldozer the field is null; otherwise an object with this id must be among the
    // obstacles.
    Json crowdLayout = {
        {"CROWD_POSITION", positions},   {"CROWD_PREFAB", templates},
        {"TARGET_POINT", targets},       {"SpownOBJ", Ref(p + "crowds")},
        {"MainBase", Ref(p + "ground")}, {"Bulldozer", level.dozers.empty() ? Json() : Ref(p + "dozer")}};
    Json carLayout = {
        {"CAR_POSITION", carPositions}, {"CAR_PREFAB", carTemplates}, {"SpownOBJ", Ref(p + "cars")}};
    Json board = Obj("Board");
    board["components"] =
        Json::array({{{"type", "LevelLayout"}, {"crowd", crowdLayout}, {"car", carLayout}}});
    board["children"] = children;
    return board.dump();
}

}  // namespace trailtown::levelgen
