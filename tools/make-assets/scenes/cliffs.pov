// A rocky coast: cliffs falling to the sea, a beach in the cove, gulls over the water.
#version 3.7;
#include "common.inc"
global_settings { assumed_gamma 1.0 }

#declare SunCol = rgb <1.25, 1.18, 1.05>;
Sun(vnormalize(<-0.5 + rand(Rnd), 0.3 + 0.3 * rand(Rnd), 0.6>), SunCol)
CloudSky(rgb <0.8, 0.85, 0.9>, rgb <0.2, 0.42, 0.78>, rgb 1, 0.25 + 0.35 * rand(Rnd))
object { Sea }

#declare Shift = <rand(Rnd) * 10, 0, rand(Rnd) * 10>;
#declare CliffShape = function { pigment { bozo turbulence 0.5 octaves 7 omega 0.55 lambda 2.1 translate Shift color_map { [0 rgb 0] [1 rgb 1] } } }
// Land rises away from the shore line (x = 0.55 of the field) with ragged noise.
height_field {
  function 500, 500 {
    min(1, max(0, (0.5 + 0.25 * (CliffShape(0, 0, y * 2).gray - 0.5) - x) * 9)) * (0.7 + 0.3 * CliffShape(x * 5, 0, y * 5).gray) + 0.004
  }
  smooth
  translate <-0.5, -0.02, -0.5> scale <800, 90, 800> rotate y * (60 * rand(Rnd) - 30)
  texture {
    slope { y }
    texture_map {
      [0.0 pigment { gradient y turbulence 0.25 octaves 4 color_map { [0 rgb <0.62, 0.52, 0.4>] [0.3 rgb <0.5, 0.42, 0.33>] [0.6 rgb <0.68, 0.6, 0.48>] [1 rgb <0.45, 0.38, 0.3>] } scale 6 } normal { granite 0.25 scale 3 } finish { diffuse 0.75 }]
      [0.8 pigment { gradient y turbulence 0.25 octaves 4 color_map { [0 rgb <0.62, 0.52, 0.4>] [0.3 rgb <0.5, 0.42, 0.33>] [0.6 rgb <0.68, 0.6, 0.48>] [1 rgb <0.45, 0.38, 0.3>] } scale 6 } normal { granite 0.25 scale 3 } finish { diffuse 0.75 }]
      [0.9 pigment { bozo color_map { [0 rgb <0.3, 0.45, 0.18>] [1 rgb <0.42, 0.55, 0.22>] } scale 3 } finish { diffuse 0.7 }]
      [1.0 pigment { bozo color_map { [0 rgb <0.3, 0.45, 0.18>] [1 rgb <0.45, 0.58, 0.25>] } scale 3 } finish { diffuse 0.7 }]
    }
  }
}
// Sand in the shallows.
plane { y, -0.4 pigment { color rgb <0.8, 0.72, 0.55> } finish { diffuse 0.8 } }
// Gulls: two bent wings each.
#macro Gull()
  union {
    cylinder { 0, <1.2, 0.25, 0>, 0.08 }
    cylinder { 0, <-1.2, 0.25, 0>, 0.08 }
    sphere { 0, 0.15 scale <1, 1, 2.5> }
    pigment { color rgb 0.95 } finish { diffuse 0.9 }
  }
#end
#for (I, 0, 4)
  object { Gull() rotate y * 360 * rand(Rnd) translate <-30 + 60 * rand(Rnd), 18 + 20 * rand(Rnd), 60 + 60 * rand(Rnd)> }
#end
// Boulders at the foot of the cliffs.
#for (I, 0, 60)
  #declare P = <-60 + 120 * rand(Rnd), 200, -150 + 300 * rand(Rnd)>;
  sphere { 0, 1 scale <1 + 2 * rand(Rnd), 0.6 + rand(Rnd), 1 + 2 * rand(Rnd)>
    pigment { granite color_map { [0 rgb <0.42, 0.38, 0.34>] [1 rgb <0.25, 0.23, 0.21>] } scale 0.5 }
    normal { granite 0.5 scale 0.3 } translate P * <1, 0, 1> }
#end
// Surf: a band of white along the foot of the cliffs.
// A sea stack off the headland.
#declare StackShift = <rand(Rnd), 0, rand(Rnd)> * 10;
isosurface {
  function { sqrt(x * x + z * z) - 14 + y * 0.08 - 9 * CliffShape(x * 0.08, y * 0.04, z * 0.08).gray }
  contained_by { box { <-25, -2, -25>, <25, 60 + 30 * rand(Rnd), 25> } }
  max_gradient 3
  texture { pigment { gradient y turbulence 0.25 octaves 4 color_map { [0 rgb <0.62, 0.52, 0.4>] [0.3 rgb <0.5, 0.42, 0.33>] [0.6 rgb <0.68, 0.6, 0.48>] [1 rgb <0.45, 0.38, 0.3>] } scale 6 } finish { diffuse 0.75 } }
  translate <120, 0, 80 + 60 * rand(Rnd)> + StackShift
}
#switch (mod(Variant, 6))
  #case (0) PhotoCamera(<160, 6, -260>, <-20, 20, 80>, 50) #break
  #case (1) PhotoCamera(<260, 45, -160>, <60, 10, 160>, 50) #break
  #case (2) PhotoCamera(<120, 3, -200>, <-40, 30, 100>, 55) #break
  #case (3) PhotoCamera(<-60, 110, -250>, <150, 0, 150>, 55) #break
  #case (4) PhotoCamera(<300, 20, 20>, <100, 30, 100>, 45) #break
  #else PhotoCamera(<-20, 100, -100>, <200, 10, 300>, 60)
#end
