#pragma once

#include <vector>

#include "bot/CellGrid.h"
#include "bot/GridCell.h"
#include "platform/math/Vec3.h"

// What the bot knows of a level at one moment, on the unit grid: the outline as a ring of grid points,
// the free blocks, the rival and the obstacles (with a velocity, so that plans can look ahead).
struct BoardView {
    struct Mover {
        platform::Vec3 position;
        platform::Vec3 velocity;  // world units per second
    };

    std::vector<GridCell> ring;                        // the outline, one grid point after the other
    CellGrid<int> ringIndex{-1};                       // a ring point's place in ring, first if twice
    CellSet free;                                      // grid points with a free block
    std::vector<Mover> obstacles;
    Mover rival;
    bool rivalInPlay = false;
    // While the rival is off the outline: the stretch of outline (and a point around it) that its return
    // at the nearest outline point would cut off, with its trail; whoever stands there then falls.
    CellSet rivalCut;
    static constexpr float kSpeed = 4.0f;  // either character's, until it is read
    float speed = kSpeed;                   // the player's, world units per second
    float rivalSpeed = kSpeed;

    bool OnRing(const GridCell& c) const { return ringIndex.Get(c) >= 0; }
    bool Walkable(const GridCell& c) const { return OnRing(c) || free.contains(c); }
    void SetRing(const std::vector<platform::Vec3>& outline);  // expands the corners into unit steps
    // The rival's threatened cut from where it left the outline, through its turn points, to where it is.
    void SetRivalCut(const platform::Vec3& exitPoint, const std::vector<platform::Vec3>& turns);
    bool Threatened(const GridCell& c) const { return rivalCut.contains(c); }
    // What changes from one moment to the next back to how a fresh view has it: no obstacles, no rival,
    // no cut, the speeds unread. The ring and the free blocks stay.
    void ClearMovers();
};
