// A mountain lake: still water mirroring the peaks, pines on the shore, a wooden jetty.
#version 3.7;
#include "common.inc"
global_settings { assumed_gamma 1.0 max_trace_level 10 }

#declare Eve = rand(Rnd);
Sun(vnormalize(<-0.3 + 0.6 * rand(Rnd), 0.35 + 0.3 * (1 - Eve), -0.7>), rgb <1.35, 1.1 - 0.25 * Eve, 0.9 - 0.4 * Eve>)
CloudSky(rgb <1, 0.85 - 0.2 * Eve, 0.7 - 0.2 * Eve>, rgb <0.22, 0.38, 0.72>, rgb <1, 0.92, 0.85>, 0.2 + 0.4 * rand(Rnd))

plane { y, 0
  pigment { color rgb <0.04, 0.1, 0.12> }
  normal { ripples 0.04 scale 3 }
  finish { diffuse 0.1 reflection { 0.35, 0.9 fresnel on } specular 0.5 roughness 0.005 conserve_energy }
  interior { ior 1.33 }
}
#ifndef (TerrainSeed) #declare TerrainSeed = 3; #end
#declare TerrainRnd = seed(TerrainSeed);
#declare Shift = <rand(TerrainRnd) * 30, 0, rand(TerrainRnd) * 30>;
#declare PeakShape = function { pigment { crackle form <1, 0, 0> turbulence 0.3 octaves 5 translate Shift color_map { [0 rgb 1] [1 rgb 0] } } }
height_field {
  function 400, 400 { pow(PeakShape(x * 3, 0, y * 3).gray, 1.6) * min(1, max(0, (y - 0.45) * 4)) }
  smooth
  translate <-0.5, 0, -0.5> scale <8000, 600, 5000> translate <0, -30, 3200>
  texture {
    gradient y
    texture_map {
      [0.0 pigment { color rgb <0.3, 0.4, 0.32> } finish { diffuse 0.6 ambient 0.3 }]
      [0.3 pigment { color rgb <0.36, 0.42, 0.34> } finish { diffuse 0.6 ambient 0.3 }]
      [0.35 pigment { granite color_map { [0 rgb <0.42, 0.4, 0.38>] [1 rgb <0.3, 0.29, 0.28>] } scale 40 } finish { diffuse 0.6 ambient 0.3 }]
      [0.62 pigment { granite color_map { [0 rgb <0.42, 0.4, 0.38>] [1 rgb <0.3, 0.29, 0.28>] } scale 40 } finish { diffuse 0.6 ambient 0.3 }]
      [0.7 pigment { color rgb 0.95 } finish { diffuse 0.7 ambient 0.35 }]
      [1.0 pigment { color rgb 1 } finish { diffuse 0.7 ambient 0.35 }]
    }
    scale 600 translate -y * 30
  }
}
// The near shore with its pines.
#macro Pine(S)
  union {
    cylinder { 0, <0, 3, 0>, 0.3 pigment { color rgb <0.25, 0.17, 0.1> } }
    #for (K, 0, 3)
      cone { <0, 2 + K * 2.6, 0>, 3.2 - K * 0.7, <0, 5.5 + K * 2.6, 0>, 0 }
    #end
    pigment { color rgb <0.06, 0.18 + 0.06 * rand(Rnd), 0.09> } normal { bumps 0.6 scale 0.3 }
    scale S
  }
#end
#for (Side, -1, 1, 2)
  box { <Side * 40, -1, -80>, <Side * 400, 1.2, 400> pigment { color rgb <0.25, 0.3, 0.15> } normal { bumps 0.5 scale 2 } }
  #for (I, 0, 70)
    object { Pine(1.2 + 1.3 * rand(Rnd)) translate <Side * (45 + 200 * rand(Rnd)), 1.2, -60 + 420 * rand(Rnd)> }
  #end
#end
// Jetty with posts.
union {
  box { <-1.5, 1.0, -40>, <1.5, 1.3, 10> }
  #for (I, 0, 10)
    cylinder { <-1.6, -1, -40 + I * 5>, <-1.6, 1.6, -40 + I * 5>, 0.2 }
    cylinder { <1.6, -1, -40 + I * 5>, <1.6, 1.6, -40 + I * 5>, 0.2 }
  #end
  pigment { wood turbulence 0.1 color_map { [0 rgb <0.45, 0.32, 0.2>] [1 rgb <0.3, 0.2, 0.12>] } scale 0.3 rotate x * 90 }
  translate <-30 + 10 * rand(Rnd), 0, 0>
}
#switch (mod(Variant, 3))
  #case (0) PhotoCamera(<-28, 4, -60>, <0, 150, 3000>, 55) #break
  #case (1) PhotoCamera(<10, 2.5, -70>, <-60, 120, 3000>, 50) #break
  #else PhotoCamera(<-38, 3, -45>, <80, 140, 3000>, 60)
#end
