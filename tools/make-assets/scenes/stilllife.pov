// A still life on a kitchen table by a window: fruit bowl, jug, bottle, glass, bread.
#version 3.7;
#include "common.inc"
global_settings { assumed_gamma 1.0 max_trace_level 10 }

light_source { <-60 + 40 * rand(Rnd), 80, -40> color rgb <1.3, 1.2, 1.05> area_light <20, 0, 0>, <0, 20, 0>, 5, 5 adaptive 1 }
light_source { <80, 40, -100> color rgb <0.25, 0.28, 0.35> shadowless }
background { color rgb <0.12, 0.1, 0.08> }

// Wall and table.
plane { z, 60 pigment { color rgb <0.55 + 0.2 * rand(Rnd), 0.5, 0.4> } normal { bumps 0.1 scale 2 } finish { diffuse 0.8 } }
box { <-80, -5, -60>, <80, 0, 60>
  pigment { wood turbulence 0.05 color_map { [0 rgb <0.5, 0.32, 0.18>] [0.6 rgb <0.4, 0.25, 0.13>] [1 rgb <0.32, 0.19, 0.1>] } scale 2 rotate y * 90 rotate z * 2 }
  finish { diffuse 0.7 specular 0.2 roughness 0.05 }
}
// A cloth under the bowl.
box { <-30, 0, -25>, <25, 0.15, 20> rotate y * (20 * rand(Rnd) - 10)
  pigment { gradient x color_map { [0 rgb <0.85, 0.85, 0.82>] [0.5 rgb <0.85, 0.85, 0.82>] [0.5 rgb <0.7, 0.18, 0.15>] [1 rgb <0.7, 0.18, 0.15>] } scale 3 }
  finish { diffuse 0.8 } }
// Bowl.
#declare Bowl = lathe { cubic_spline 6, <0, 0>, <0, 0.2>, <8, 1>, <13, 7>, <12.6, 7.2>, <0, 0.6>
  pigment { color rgb <0.2 + 0.6 * rand(Rnd), 0.35, 0.6 - 0.3 * rand(Rnd)> } finish { diffuse 0.6 specular 0.6 roughness 0.01 reflection 0.08 } }
object { Bowl translate <-8, 0.15, 0> }
#macro Fruit(Col, R)
  sphere { 0, R pigment { color rgb Col } normal { bumps 0.05 scale 0.2 } finish { diffuse 0.7 specular 0.4 roughness 0.02 } }
#end
#declare FruitCols = array[5] { <0.8, 0.12, 0.08>, <0.9, 0.55, 0.05>, <0.55, 0.7, 0.15>, <0.9, 0.8, 0.2>, <0.4, 0.08, 0.25> }
#for (I, 0, 6)
  #declare A = I * 51 + 20 * rand(Rnd);
  object { Fruit(FruitCols[mod(I + Variant, 5)], 3 + rand(Rnd)) translate <-8 + 6 * cos(radians(A)), 5 + 2 * rand(Rnd), 6 * sin(radians(A))> }
#end
object { Fruit(FruitCols[mod(Variant, 5)], 3.4) translate <14, 3.4, -14> }
// Jug.
lathe { cubic_spline 8, <0, 0>, <0, 0.3>, <5, 0.5>, <6.5, 6>, <4.2, 14>, <5, 18>, <4.6, 18.2>, <0, 1>
  pigment { color rgb <0.9, 0.88, 0.8> } finish { diffuse 0.7 specular 0.5 roughness 0.01 reflection 0.05 }
  translate <22, 0, 14> }
// Bottle of green glass.
lathe { linear_spline 7, <0, 0>, <4, 0>, <4, 18>, <1.4, 24>, <1.2, 31>, <0, 31>, <0, 0>
  pigment { color rgbf <0.2, 0.55, 0.25, 0.85> } finish { specular 0.8 roughness 0.003 reflection 0.1 } interior { ior 1.5 }
  translate <-34 + 6 * rand(Rnd), 0, 22> }
// Glass.
difference {
  cylinder { 0, <0, 10, 0>, 2.8 }
  cylinder { <0, 0.6, 0>, <0, 11, 0>, 2.55 }
  pigment { color rgbf <1, 1, 1, 0.95> } finish { specular 0.9 roughness 0.002 reflection 0.1 } interior { ior 1.5 }
  translate <-22, 0, -12>
}
// A loaf.
sphere { 0, 1 scale <9, 4, 5> rotate y * 30 translate <30, 2, -8>
  pigment { bozo color_map { [0 rgb <0.75, 0.5, 0.22>] [1 rgb <0.6, 0.36, 0.14>] } scale 1.2 } normal { wrinkles 0.6 scale 0.8 } finish { diffuse 0.75 } }

#declare Az = radians(-35 + 70 * rand(Rnd));
#declare Dist = 95 + 30 * rand(Rnd);
PhotoCamera(<Dist * sin(Az), 35 + 25 * rand(Rnd), -Dist * cos(Az)>, <-2, 6, 4>, 42)
