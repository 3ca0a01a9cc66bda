// A small harbour: quay, moored boats, a lighthouse on the mole, the sea and a cloudy sky.
#version 3.7;
#include "common.inc"
global_settings { assumed_gamma 1.0 max_trace_level 8 }

#declare Hour = 0.3 + 0.6 * rand(Rnd);   // 0 morning light .. 1 evening light
#declare SunCol = <1, 0.92 - 0.2 * Hour * Hour, 0.82 - 0.35 * Hour * Hour> * 1.3;
Sun(vnormalize(<-0.6 + 1.2 * rand(Rnd), 0.35 - 0.2 * Hour, 0.8>), rgb SunCol)
CloudSky(rgb <0.85, 0.82, 0.78>, rgb <0.25, 0.45, 0.8>, rgb <1, 0.97, 0.93>, 0.35 + 0.3 * rand(Rnd))
object { Sea }

#declare Stone = texture {
  pigment { granite color_map { [0 color rgb <0.55, 0.52, 0.48>] [1 color rgb <0.38, 0.36, 0.33>] } scale 2 }
  normal { granite 0.3 scale 0.5 }
  finish { diffuse 0.7 }
}
// The quay along the left and the mole running out to the lighthouse.
box { <-200, -2, -40>, <-14, 1.6, 200> texture { Stone } }
box { <-14, -2, 120>, <60, 1.6, 128> texture { Stone } }
// Quay houses.
#declare HouseCols = array[6] { <0.85, 0.72, 0.55>, <0.75, 0.35, 0.28>, <0.9, 0.88, 0.8>, <0.55, 0.65, 0.75>, <0.88, 0.78, 0.42>, <0.7, 0.75, 0.62> }
#for (I, 0, 13)
  #declare H = 6 + 5 * rand(Rnd);
  #declare W = 6 + 3 * rand(Rnd);
  union {
    box { <-30, 1.6, 0>, <-20, H, W> pigment { color rgb HouseCols[mod(I * 5 + Variant, 6)] } finish { diffuse 0.8 } }
    prism { linear_spline 0, W, 4, <-30.5, H>, <-19.5, H>, <-25, H + 3.5>, <-30.5, H>
      rotate -90 * x pigment { color rgb <0.55, 0.25, 0.18> } }
    #for (J, 0, 1)
      box { <-20.05, H * 0.45 + J * H * 0.25, W * 0.3>, <-19.9, H * 0.45 + J * H * 0.25 + 1.2, W * 0.7>
        pigment { color rgb <0.15, 0.17, 0.2> } finish { reflection 0.2 } }
    #end
    translate z * (I * 10 - 30)
  }
#end
// Bollards on the quay edge.
#for (I, 0, 20)
  cylinder { <-14.6, 1.6, I * 6 - 20>, <-14.6, 2.3, I * 6 - 20>, 0.25 pigment { color rgb 0.1 } }
#end
// Lighthouse at the end of the mole.
union {
  cone { <0, 1.6, 0>, 2.2, <0, 16, 0>, 1.4 }
  cylinder { <0, 16, 0>, <0, 18.5, 0>, 1.6 }
  cone { <0, 18.5, 0>, 1.8, <0, 20.5, 0>, 0 }
  texture { pigment { gradient y color_map { [0 color White] [0.5 color White] [0.5 color rgb <0.75, 0.1, 0.1>] [1 color rgb <0.75, 0.1, 0.1>] } scale 4 } finish { diffuse 0.8 } }
  translate <52, 0, 124>
}
// Boats: hull, cabin, mast.
#macro Boat(Col)
  union {
    difference {
      sphere { 0, 1 scale <1.5, 0.9, 5> }
      box { <-3, 0.35, -6>, <3, 3, 6> }
      translate y * 0.55
      pigment { color rgb Col } finish { diffuse 0.7 specular 0.3 }
    }
    box { <-1, 0.8, -1.5>, <1, 2.2, 1.2> pigment { color rgb <0.95, 0.95, 0.92> } }
    cylinder { <0, 0.8, 0.5>, <0, 9, 0.5>, 0.08 pigment { color rgb <0.85, 0.8, 0.7> } }
    box { <-1.35, 0.9, -4>, <1.35, 1.0, 4> pigment { color rgb <0.6, 0.45, 0.3> } }
  }
#end
#declare BoatCols = array[5] { <0.1, 0.25, 0.55>, <0.8, 0.15, 0.1>, <0.95, 0.95, 0.95>, <0.1, 0.45, 0.3>, <0.9, 0.7, 0.1> }
#for (I, 0, 8)
  object { Boat(BoatCols[mod(I + Variant, 5)]) rotate y * (80 + 20 * rand(Rnd)) translate <-9 + 3 * rand(Rnd), 0, I * 11 - 10 + 3 * rand(Rnd)> }
#end
#for (I, 0, 3)
  object { Boat(BoatCols[mod(I * 3 + Variant, 5)]) rotate y * 360 * rand(Rnd) translate <10 + 30 * rand(Rnd), 0, 40 + 60 * rand(Rnd)> }
#end
// Far headland.
height_field {
  function 200, 200 { TerrainNoise(x * 6, 0, y * 6).gray * (1 - abs(x - 0.5) * 2) }
  smooth scale <600, 60, 80> translate <-100, -8, 700>
  pigment { color rgb <0.35, 0.45, 0.35> } finish { diffuse 0.6 }
}

#switch (mod(Variant, 5))
  #case (0) PhotoCamera(<-12, 3.5, -40>, <0, 3, 60>, 55) #break
  #case (1) PhotoCamera(<-16, 4.2, -10 + 10 * rand(Rnd)>, <-4, 2, 80>, 50) #break
  #case (2) PhotoCamera(<30, 2.5, 10>, <-10, 4, 70>, 60) #break
  #case (3) PhotoCamera(<-15, 6, 60>, <52, 8, 124>, 45) #break
  #else PhotoCamera(<5, 3, -25>, <-18, 4, 30>, 50)
#end
