#pragma once
// The far side of a jump, the ground a car is meant to land on: a deck at the height of the ramp's
// lip, then a downslope to the ground beyond. A car that left the lip at the speed the landing was
// built for comes down on the slope moving nearly along it, so its springs and dampers take only the
// little of its fall that crosses the slope; a flat landing from the same arc would take the whole
// fall on the bump stops. The deck bends into the slope over a wide knuckle and the slope bends back
// to level over a wide foot, so a car rolling over either is neither thrown off nor slammed down.

namespace vehicle {

struct LandingShape {
    float height = 1.5f;           // the deck above the ground beyond, m
    float deck = 7;                // the flat deck before the slope, m
    float slope_deg = 8;           // the slope's steepness between its bends
    float knuckle_radius = 50;     // the bend from the deck into the slope, m
    float foot_radius = 70;        // the bend from the slope back to level, m

    // From the deck's edge to where the slope meets the ground, along the ground, m.
    float length() const;
    // The surface's height above the ground beyond, `x` metres from the deck's edge.
    float height_at(float x) const;
};

}  // namespace vehicle
