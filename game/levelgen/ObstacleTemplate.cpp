/*
 * Builds the scene objects for a level's water, bulldozer, gates, bombs and bridges as one JSON
 * array. ObstacleObjects walks the level, takes the mechanisms' world positions from Mechanisms
 * and hands them to small builders, which return or append JSON with the colliders, components and
 * visuals. Parts that work together are joined by id: one builder gives an object an id made from
 * the caller's prefix, and another stores a Ref to the same string. Changing such an id therefore
 * means changing both ends. No state is kept between calls.
 */
#include "game/levelgen/ObstacleTemplate.h"

#include <cmath>

#include "game/levelgen/Mechanisms.h"

namespace trailtown::levelgen {

namespace {

using namespace scene;

// Height of the bulldozer and of its waypoints alike, so that the route runs level with where the
// machine starts.
constexpr double CROWD_Y = 0.02;
constexpr const char* DOZER_YELLOW = "#F2C94C";
// The raised bar's turn in degrees, the bar's length and the height of its pivot. The post stands
// 1.4 from the lane's centre and the bar starts 0.12 past it, so a length of 2.9 spans -1.28 to
// 1.62 about that centre: the whole two-cell lane with some to spare.
constexpr double POLE_UP = 80, POLE_LENGTH = 2.9, POLE_Y = 0.55;
// Width, thickness and depth of a bridge tile. BridgeTiles sets its three tiles 0.625 apart, so
// they overlap by 0.125 and cover 2 * 0.625 + 0.75 = 2.0 in z, exactly the two rows of water.
// Depth and step have to change together.
constexpr double TILE_SIZE[3] = {2.4, 0.06, 0.75};

// Each area is read as a centre and a size in x and z. The sizes are divided by 10 to scale a
// plane mesh 10 units across, so an area 2 wide gets a scale of 0.2.
Json Water(const std::vector<Area>& water) {
    Json out = Json::array();
    for (std::size_t i = 0; i < water.size(); ++i) {
        const auto [x, z, w, d] = water[i];
        Json o = Obj("Water" + std::to_string(i));
        o["position"] = Vec(x, 0, z);
        // The bank is 0.3 deeper than the surface, so 0.15 of it shows at either end in z and
        // nothing at the sides. It lies 0.002 lower, since two planes at one height would flicker
        // through each other.
        o["children"] = Json::array(
            {MakeVisual({"Bank", "Plane", "WaterEdge", Vec(0, 0.003, 0), Vec(w / 10, 1, (d + 0.3) / 10)}),
             MakeVisual({"Surface", "Plane", "Water", Vec(0, 0.005, 0), Vec(w / 10, 1, d / 10)})});
        out.push_back(o);
    }
    return out;
}

// The model is built with its blade towards +z, the direction from which facing is counted, so 90
// turns the blade to the right edge and -90 to the left. Parts moved to another side of the model
// would no longer match the drive direction.
Json DozerObject(const std::string& p, const DozerPlace& d) {
    Json o = Obj("Bulldozer");
    o["tag"] = "Bulldozer";
    o["position"] = Vec(d.at.x, CROWD_Y, d.at.z);
    o["rotation"] = Vec(0, d.facing, 0);
    // The box runs from -0.8 to 0.9 in z, just past the blade's edge at 0.88, so a longer blade
    // needs a longer box. Path_Parent_Obj names the id that AddDozer gives the route.
    o["components"] =
        Json::array({{{"type", "BoxCollider"}, {"center", Vec(0, 0.36, 0.05)}, {"size", Vec(1.15, 0.7, 1.7)}},
                     {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                     {{"type", "ObstacleController"},
                      {"speed", 7},
                      {"moveEase", "Linear"},
                      {"color", DOZER_YELLOW},
                      {"colorType", "Orange"},
                      {"trailPrefab", Tpl("Trail_Bulldozer")},
                      {"plane", Ref(p + "ground")},
                      {"Path_Parent_Obj", Ref(p + "route")},
                      {"pathtype", "Linear"},
                      {"Speed_Duration", 2}}});
    o["children"] = Json::array(
        {MakeVisual(
             {"TrackL", "RoundedCube", "Steel", Vec(-0.46, 0.15, -0.05), Vec(0.24, 0.3, 1.3), {}, true, 2}),
         MakeVisual(
             {"TrackR", "RoundedCube", "Steel", Vec(0.46, 0.15, -0.05), Vec(0.24, 0.3, 1.3), {}, true, 2}),
         MakeVisual({"Body", "RoundedCube", "Bulldozer", Vec(0, 0.4, -0.1), Vec(0.74, 0.34, 1.05), {}, true}),
         MakeVisual(
             {"Cabin", "RoundedCube", "Bulldozer", Vec(0, 0.72, -0.3), Vec(0.62, 0.36, 0.5), {}, false, 2}),
         MakeVisual({"Roof", "Cube", "BulldozerDark", Vec(0, 0.92, -0.3), Vec(0.68, 0.05, 0.56)}),
         MakeVisual({"Window", "Cube", "Window", Vec(0, 0.74, -0.04), Vec(0.52, 0.2, 0.02)}),
         MakeVisual({"ArmL", "Cube", "BulldozerDark", Vec(-0.32, 0.32, 0.56), Vec(0.07, 0.07, 0.42)}),
         MakeVisual({"ArmR", "Cube", "BulldozerDark", Vec(0.32, 0.32, 0.56), Vec(0.07, 0.07, 0.42)}),
         MakeVisual({"Blade", "Cube", "Blade", Vec(0, 0.24, 0.8), Vec(1.2, 0.4, 0.08), {}, true}),
         MakeVisual({"BladeEdge", "Cube", "Steel", Vec(0, 0.05, 0.83), Vec(1.2, 0.06, 0.1)}),
         MakeVisual(
             {"Exhaust", "Cylinder", "Steel", Vec(0.24, 0.86, -0.52), Vec(0.07, 0.14, 0.07), {}, false, 6}),
         MakeVisual({"Shadow", "Plane", "BlobShadow", Vec(0, 0.005, 0), Vec(0.16, 1, 0.2)})});
    o["id"] = p + "dozer";
    return o;
}

Json ArmPad(const WorldPoint& at, double facing) {
    Json o = Obj("RouteStart");
    o["tag"] = "Plane";
    o["position"] = Vec(at.x, 0, at.z);
    o["rotation"] = Vec(0, facing, 0);
    // A trigger notices what enters it without blocking it, so the pad does not close the stub to
    // the bulldozer.
    o["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(0, 0.1, 0)},
                                    {"size", Vec(1.6, 0.2, 1.6)}}});
    // The two chevron bars are turned 45 degrees against each other and meet towards +z, forming
    // an arrow. The pad's rotation therefore decides where the arrow points.
    o["children"] =
        Json::array({MakeVisual({"Rim", "Plane", "HazardYellow", Vec(0, 0.021, 0), Vec(0.17, 1, 0.17)}),
                     MakeVisual({"Plate", "Plane", "Hazard", Vec(0, 0.023, 0), Vec(0.15, 1, 0.15)}),
                     MakeVisual({"ChevronL", "Cube", "HazardYellow", Vec(-0.19, 0.03, 0.05),
                                 Vec(0.13, 0.02, 0.62), Vec(0, 45, 0)}),
                     MakeVisual({"ChevronR", "Cube", "HazardYellow", Vec(0.19, 0.03, 0.05),
                                 Vec(0.13, 0.02, 0.62), Vec(0, -45, 0)})});
    return o;
}

// Python's round(v, 2) of the pad's heading towards the route's first point.
double FacingTowards(const WorldPoint& a, const WorldPoint& b) {
    // x comes first in atan2 because the heading is counted from +z towards +x. With the pad at x
    // 5.6 and the first waypoint at 6.5 on the same z, atan2(0.9, 0) gives 90; on the left side it
    // gives -90.
    return std::round(std::atan2(b.x - a.x, b.z - a.z) * 180.0 / M_PI * 100.0) / 100.0;
}

// Appends three objects: the route with its waypoints, the bulldozer that refers to it by id, and
// the pad. All take their places from the one DozerPlace, which keeps them in line on the stub.
void AddDozer(Json& out, const std::string& p, const GenDozer& dozer) {
    const DozerPlace d = PlaceOf(dozer);
    Json route = Obj("BulldozerRoute");
    route["id"] = p + "route";
    route["children"] = Json::array();
    for (std::size_t i = 0; i < d.route.size(); ++i) {
        Json way = Obj("WayPoint" + std::to_string(i));
        way["position"] = Vec(d.route[i].x, CROWD_Y, d.route[i].z);
        route["children"].push_back(way);
    }
    out.push_back(route);
    out.push_back(DozerObject(p, d));
    // The pad points at the first waypoint. An empty route has no front to read, so the
    // bulldozer's own facing stands in for it.
    out.push_back(ArmPad(d.arm, d.route.empty() ? d.facing : FacingTowards(d.arm, d.route.front())));
}

// A round sign on the gate's post. PoleGate makes two at the same spot and passes opposite active
// flags, so just one of them shows at the start.
Json GateSign(const std::string& name, const std::string& id, const std::string& material,
              const std::string& icon, bool active, Json position) {
    Json o = Obj(name);
    o["id"] = id;
    o["active"] = active;
    o["position"] = std::move(position);
    // The tilt is on the parent, so rim, face and icon lean together and their small height steps
    // stay at right angles to the sign, keeping the icon in front of the face.
    o["rotation"] = Vec(-33, 0, 0);
    o["children"] = Json::array(
        {MakeVisual({"Rim", "Disc", "Post", Vec(0, -0.005, 0), Vec(0.86, 1, 0.86), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Face", "Disc", material, Vec(0, 0, 0), Vec(0.76, 1, 0.76), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Icon", "Plane", icon, Vec(0, 0.006, 0), Vec(0.058, 1, 0.058)})});
    return o;
}

// A turn of the pole to the given end rotation. With autoPlay off it does not run on loading, so
// the bar rests as PoleGate places it; the id tells the two turns on one pole apart.
Json Tween(const char* ease, const char* id, Json end) {
    return {{"type", "TweenAnimation"},   {"animationType", "LocalRotate"},
            {"endValue", std::move(end)}, {"duration", 0.4},
            {"easeType", ease},           {"animationId", id},
            {"autoPlay", false},          {"autoKill", false}};
}

// Everything is laid out for a post left of the lane, with the bar pointing to +x. For a flipped
// gate sx is -1, which mirrors the x offsets and also the sign of the raising angle; without the
// latter the mirrored bar would swing into the ground.
Json PoleGate(const std::string& pid, const WorldPoint& post, bool down, bool flip) {
    const double x = post.x, z = post.z, sx = flip ? -1 : 1;
    const Json up = Vec(0, 0, sx * POLE_UP);
    Json stripes = Json::array();
    // Six stripes of 2.9 / 6 each fill the bar from end to end, their centres running from -1.208
    // to 1.208. Multiplying by sx keeps the red first stripe next to the post on either side.
    for (int i = 0; i < 6; ++i)
        stripes.push_back(
            MakeVisual({"Stripe" + std::to_string(i), "Cube", i % 2 == 0 ? "PoleRed" : "PoleWhite",
                        Vec(sx * (-POLE_LENGTH / 2 + (i + 0.5) * POLE_LENGTH / 6), 0, 0),
                        Vec(POLE_LENGTH / 6, 0.17, 0.17)}));
    Json arm = Obj("Bar");
    arm["tag"] = "Obsticle";
    // The bar is a child moved out by half its length plus 0.12, so the pole's origin stays at the
    // post and turning the pole swings the bar about it instead of about its middle.
    arm["position"] = Vec(sx * (0.12 + POLE_LENGTH / 2), 0, 0);
    arm["components"] = Json::array({{{"type", "BoxCollider"}, {"size", Vec(POLE_LENGTH, 0.25, 0.3)}}});
    arm["children"] = stripes;
    Json pole = Obj("Pole");
    pole["id"] = pid + "pole";
    pole["position"] = Vec(x, POLE_Y, z);
    pole["rotation"] = down ? Vec(0, 0, 0) : up;
    // Tween 1 brings the bar down to zero and tween 2 raises it to the same angle that a gate
    // starting open is given.
    pole["components"] = Json::array({Tween("OutBounce", "1", Vec(0, 0, 0)), Tween("OutQuad", "2", up)});
    pole["children"] = Json::array({arm});
    // Post, cap, weight and signs are siblings of the pole and not its children, so they stay
    // still while the bar swings. The weight sits on the side away from the bar.
    return Json::array(
        {MakeVisual({"Post", "Cylinder", "Post", Vec(x, 0.5, z), Vec(0.14, 0.5, 0.14), {}, true, 8}),
         MakeVisual({"PostCap", "Sphere", "PoleRed", Vec(x, 1.02, z), Vec(0.18, 0.18, 0.18), {}, false, 8}),
         MakeVisual({"Weight", "Cube", "Steel", Vec(x - sx * 0.3, POLE_Y, z), Vec(0.36, 0.18, 0.2)}), pole,
         GateSign("SignOpen", pid + "on", "SignGreen", "GateOpenIcon", !down,
                  Vec(x - sx * 0.1, 1.5, z - 0.3)),
         GateSign("SignClosed", pid + "off", "SignRed", "GateClosedIcon", down,
                  Vec(x - sx * 0.1, 1.5, z - 0.3))});
}

// The plate in the road that works the gate. It finds the pole and both signs by the ids PoleGate
// made from the same pid, and down has to be the value given to PoleGate, or IsPoleDown would
// contradict the bar.
Json GateSwitch(const std::string& pid, const WorldPoint& at, bool down) {
    Json o = Obj("GateSwitch");
    o["position"] = Vec(at.x, 0, at.z);
    o["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(0, 0.15, 0)},
                                    {"size", Vec(1.8, 0.3, 1.2)}},
                                   {{"type", "Obstacle_Manager"},
                                    {"pole", Ref(pid + "pole")},
                                    {"TextON", Ref(pid + "on")},
                                    {"TextOFF", Ref(pid + "off")},
                                    {"IsPoleDown", down}}});
    Json children = Json::array(
        {MakeVisual(
             {"Ring", "Disc", "PoleRed", Vec(0, 0.022, 0), Vec(1.35, 1, 1.35), {}, false, DISC_SEGMENTS}),
         MakeVisual(
             {"Pad", "Disc", "PoleWhite", Vec(0, 0.024, 0), Vec(1.12, 1, 1.12), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Button", "Cylinder", "PoleRed", Vec(0, 0.06, 0), Vec(0.6, 0.04, 0.6), {}, true, 16})});
    // Four bars, each 0.2 wide and 0.2 apart, touch one another and make a small striped pole from
    // -0.4 to 0.4.
    for (int i = 0; i < 4; ++i)
        children.push_back(MakeVisual({"Bar" + std::to_string(i), "Cube", i % 2 ? "PoleWhite" : "PoleRed",
                                       Vec(-0.3 + 0.2 * i, 0.13, 0), Vec(0.2, 0.06, 0.08)}));
    o["children"] = children;
    return o;
}

// The explosion is an object of its own beside the bomb, not a child, so hiding the bomb does not
// hide the blast. It carries the id that the bomb's Explosion refers to.
Json BlastEffect(const std::string& name, const std::string& id, double x, double z) {
    Json o = Obj(name);
    o["position"] = Vec(x, 0.35, z);
    // One burst of 90 particles, with playOnAwake off so that it does not go off when the level
    // loads.
    o["components"] = Json::array({Particles("#FFB347", {{"playOnAwake", false},
                                                         {"burstCount", 90},
                                                         {"startLifetime", 1.0},
                                                         {"startSpeed", 6.5},
                                                         {"startSize", 0.38},
                                                         {"spread", 180},
                                                         {"gravity", 3},
                                                         {"endColor", Json::array({0.3, 0.28, 0.28, 0})}})});
    o["id"] = id;
    return o;
}

// The blast argument has to be the full id given to BlastEffect, prefix included.
Json BombObject(const std::string& name, double x, double z, const std::string& blast) {
    Json o = Obj(name);
    o["tag"] = "Bomb";
    o["position"] = Vec(x, 0, z);
    o["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(0, 0.3, 0)},
                                    {"size", Vec(1.4, 0.6, 1.4)}},
                                   {{"type", "Obstacle_Manager"}, {"Explosion", Ref(blast)}}});
    // Placed by the tip of the fuse, which leans 28 degrees towards +x, so the two must be moved
    // together. Unlike the blast it loops, with a steady rate and no burst.
    Json spark = Obj("Spark");
    spark["position"] = Vec(0.15, 1.0, 0);
    spark["components"] = Json::array({Particles("#FFD166", {{"looping", true},
                                                             {"burstCount", 0},
                                                             {"emissionRate", 14},
                                                             {"startLifetime", 0.35},
                                                             {"startSpeed", 0.9},
                                                             {"startSize", 0.1},
                                                             {"spread", 60},
                                                             {"gravity", 1},
                                                             {"endColor", Json::array({1, 0.4, 0.1, 0})}})});
    o["children"] = Json::array(
        {Glow("Glow", "WarningRing", Vec(0, 0.02, 0), 2.2),
         MakeVisual(
             {"Ring", "Disc", "SignRed", Vec(0, 0.022, 0), Vec(1.45, 1, 1.45), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Base", "Disc", "Hazard", Vec(0, 0.024, 0), Vec(1.2, 1, 1.2), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Body", "Sphere", "BombBody", Vec(0, 0.38, 0), Vec(0.72, 0.72, 0.72), {}, true, 14}),
         MakeVisual({"Band", "Cylinder", "SignRed", Vec(0, 0.38, 0), Vec(0.74, 0.05, 0.74), {}, false, 16}),
         MakeVisual({"Neck", "Cylinder", "Steel", Vec(0, 0.76, 0), Vec(0.18, 0.06, 0.18), {}, false, 8}),
         MakeVisual({"Fuse", "Cylinder", "Fuse", Vec(0.08, 0.88, 0), Vec(0.04, 0.12, 0.04), Vec(0, 0, -28),
                     false, 6}),
         spark});
    return o;
}

// One plank of the bridge, with a solid box to carry what crosses the water. Its id is what the
// button's Tile list refers to.
Json BridgeTile(const std::string& name, const std::string& id, const WorldPoint& at) {
    Json o = Obj(name);
    o["tag"] = "Plane";
    o["position"] = Vec(at.x, 0, at.z);
    // isFrom makes the given scale the starting one: the tile grows from 0.05 to its full size.
    o["components"] =
        Json::array({{{"type", "BoxCollider"}, {"size", Vec(TILE_SIZE[0], TILE_SIZE[1], TILE_SIZE[2])}},
                     {{"type", "TweenAnimation"},
                      {"animationType", "Scale"},
                      {"endValue", Vec(0.05, 0.05, 0.05)},
                      {"isFrom", true},
                      {"duration", 0.25},
                      {"easeType", "OutBack"}}});
    o["children"] =
        Json::array({MakeVisual({"Plank",
                                 "Cube",
                                 "Plank",
                                 Vec(0, 0, 0),
                                 Vec(TILE_SIZE[0] - 0.1, TILE_SIZE[1], TILE_SIZE[2] - 0.06),
                                 {},
                                 true}),
                     MakeVisual({"EdgeL", "Cube", "PlankDark", Vec(-TILE_SIZE[0] / 2 + 0.05, 0.01, 0),
                                 Vec(0.1, 0.07, TILE_SIZE[2])}),
                     MakeVisual({"EdgeR", "Cube", "PlankDark", Vec(TILE_SIZE[0] / 2 - 0.05, 0.01, 0),
                                 Vec(0.1, 0.07, TILE_SIZE[2])})});
    o["id"] = id;
    // Tiles start switched off, so the water is open until they are activated.
    o["active"] = false;
    return o;
}

// The tiles argument is an array of Refs, not the tile objects themselves; those are added to the
// scene separately by ObstacleObjects.
Json BridgeButton(const std::string& name, const WorldPoint& at, Json tiles) {
    Json o = Obj(name);
    o["tag"] = "TileBTN";
    o["position"] = Vec(at.x, 0, at.z);
    o["components"] = Json::array({{{"type", "BoxCollider"},
                                    {"isTrigger", true},
                                    {"center", Vec(0, 0.1, 0)},
                                    {"size", Vec(1.3, 0.2, 1.3)}},
                                   {{"type", "Obstacle_Manager"}, {"Tile", std::move(tiles)}}});
    Json children = Json::array(
        {MakeVisual(
             {"Ring", "Disc", "PlankDark", Vec(0, 0.022, 0), Vec(1.3, 1, 1.3), {}, false, DISC_SEGMENTS}),
         MakeVisual({"Pad", "Disc", "Plank", Vec(0, 0.024, 0), Vec(1.1, 1, 1.1), {}, false, DISC_SEGMENTS}),
         MakeVisual(
             {"Button", "Cylinder", "ButtonTop", Vec(0, 0.06, 0), Vec(0.55, 0.04, 0.55), {}, true, 16})});
    for (int i = 0; i < 3; ++i)
        children.push_back(MakeVisual({"Mark" + std::to_string(i), "Cube", "PlankDark",
                                       Vec(0, 0.105, -0.12 + 0.12 * i), Vec(0.36, 0.01, 0.06)}));
    o["children"] = children;
    return o;
}

}  // namespace

// Needs a grid of ROWS rows with COLUMNS cells each, since cells are read without a bounds check.
// A level with no mechanisms, bombs or water gives an empty array.
Json ObstacleObjects(const GenLevel& level, const std::string& p, const std::vector<Area>& water) {
    Json out = Water(water);
    for (const GenDozer& d : level.dozers)
        AddDozer(out, p, d);
    for (std::size_t i = 0; i < level.gates.size(); ++i) {
        const GenGate& g = level.gates[i];
        // The underscore ends the gate's number, giving ids such as gate0_pole, and the pid is
        // shared by the pole, its signs and its switch.
        const std::string pid = p + "gate" + std::to_string(i) + "_";
        Json gate = Obj("Gate" + std::to_string(i));
        // Generated gates start down, so true goes both here and to the switch below; the two must
        // stay equal.
        gate["children"] = PoleGate(pid, GatePole(g), true, g.flip);
        gate["children"].push_back(GateSwitch(pid, levelgen::GateSwitch(g), true));
        out.push_back(gate);
    }
    // Bombs are numbered in reading order of the grid, from the far row and the left column, so
    // the same grid gives the same names and ids.
    int bombs = 0;
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < COLUMNS; ++c)
            if (level.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '*') {
                // The centre of a single cell: column 0 is at x -5.5 and column 11 at 5.5, row 0
                // at z 9 and row 18 at -9. LaneCentre differs by half a cell in x because it takes
                // the middle of two columns.
                const double x = c - (COLUMNS - 1) / 2.0, z = (ROWS - 1) / 2.0 - r;
                // The counter moves on once per bomb, here, so that the blast and the bomb below
                // get the same number.
                const std::string num = std::to_string(bombs++);
                out.push_back(BlastEffect("BombBlast" + num, p + "blast" + num, x, z));
                out.push_back(BombObject("Bomb" + num, x, z, p + "blast" + num));
            }
    for (std::size_t i = 0; i < level.bridges.size(); ++i) {
        Json refs = Json::array();
        const std::vector<WorldPoint> tiles = BridgeTiles(level.bridges[i]);
        // Each tile is added and its reference collected in the same pass, so the button lists
        // exactly the tiles made for its own bridge. The name joins bridge and tile number, as in
        // 0_2, and the underscore keeps bridge 1 tile 12 apart from bridge 11 tile 2.
        for (std::size_t k = 0; k < tiles.size(); ++k) {
            const std::string name = std::to_string(i) + "_" + std::to_string(k);
            out.push_back(BridgeTile("Tile" + name, p + "tile" + name, tiles[k]));
            refs.push_back(Ref(p + "tile" + name));
        }
        out.push_back(
            BridgeButton("BridgeButton" + std::to_string(i), levelgen::BridgeButton(level.bridges[i]), refs));
    }
    return out;
}

}  // namespace trailtown::levelgen
