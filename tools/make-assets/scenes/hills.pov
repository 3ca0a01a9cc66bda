// Rolling farmland: green hills, fields, hedges of round trees, a farmhouse and a lane.
#version 3.7;
#include "common.inc"
global_settings { assumed_gamma 1.0 }

#declare Late = rand(Rnd);
Sun(vnormalize(<-0.7 + 1.4 * rand(Rnd), 0.25 + 0.35 * (1 - Late), -0.3 - 0.6 * rand(Rnd)>), rgb <1.3, 1.15 - 0.2 * Late, 0.95 - 0.35 * Late>)
CloudSky(rgb <0.9, 0.88, 0.8>, rgb <0.3, 0.5, 0.85>, rgb 1, 0.3 + 0.4 * rand(Rnd))

#declare Shift = <rand(Rnd) * 20, 0, rand(Rnd) * 20>;
#declare HillShape = function { pigment { bozo turbulence 0.2 octaves 4 omega 0.5 translate Shift color_map { [0 rgb 0] [1 rgb 1] } } }
#declare Fields = texture {
  pigment {
    cells turbulence 0.15
    color_map {
      [0.0 rgb <0.33, 0.5, 0.18>] [0.25 rgb <0.45, 0.6, 0.22>] [0.45 rgb <0.7, 0.62, 0.3>]
      [0.6 rgb <0.28, 0.42, 0.15>] [0.8 rgb <0.55, 0.65, 0.28>] [1.0 rgb <0.62, 0.5, 0.28>]
    }
    scale 0.012
  }
  normal { bumps 0.2 scale 0.001 }
  finish { diffuse 0.75 }
}
#declare Land = height_field {
  function 600, 600 { HillShape(x * 7, 0, y * 7).gray }
  smooth
  texture { Fields }
  translate <-0.5, 0, -0.5> scale <4000, 300, 4000>
}
object { Land }
// Far country beyond the hills.
plane { y, 6 pigment { color rgb <0.42, 0.52, 0.3> } finish { diffuse 0.7 } }
// Trees dropped onto the land: a trunk and a rounded crown.
#macro Tree(S)
  union {
    cylinder { 0, <0, 4, 0>, 0.35 pigment { color rgb <0.3, 0.22, 0.15> } }
    sphere { <0, 6.5, 0>, 3.5 scale <1, 1.15, 1> pigment { color rgb <0.12 + 0.08 * rand(Rnd), 0.28 + 0.1 * rand(Rnd), 0.08> } normal { bumps 0.8 scale 0.6 } finish { diffuse 0.7 } }
    scale S
  }
#end
// Trees grow in woods and hedges, with a few standing alone in the fields.
#declare Woods = function { pigment { bozo turbulence 0.4 translate Shift color_map { [0 rgb 0] [1 rgb 1] } scale 90 } }
#for (I, 0, 1800)
  #declare P = <-600 + 1200 * rand(Rnd), 1000, -300 + 1000 * rand(Rnd)>;
  #declare N = <0, 0, 0>;
  #declare Hit = trace(Land, P, -y, N);
  #declare Keep = rand(Rnd);
  #if (vlength(N) > 0 & (Woods(P.x, 0, P.z).gray > 0.62 | Keep < 0.025))
    object { Tree(0.8 + 0.8 * rand(Rnd)) translate Hit - y * 0.3 }
  #end
#end
// The farmhouse on a shoulder of the hill in front of the camera.
#declare N = <0, 0, 0>;
#declare Farm = trace(Land, <20 * (rand(Rnd) - 0.5), 1000, 120>, -y, N);
union {
  box { <-8, -2, -5>, <8, 6, 5> pigment { color rgb <0.92, 0.9, 0.84> } }
  prism { linear_spline -5.6, 5.6, 4, <-9, 6>, <9, 6>, <0, 11>, <-9, 6> rotate -90 * x pigment { color rgb <0.5, 0.2, 0.15> } }
  box { <9, -2, -3>, <18, 4, 3> pigment { color rgb <0.55, 0.35, 0.22> } }
  box { <-3, 0, -5.1>, <-1, 3.5, -5> pigment { color rgb 0.2 } }
  box { <2, 2.5, -5.1>, <4, 4.2, -5> pigment { color rgb 0.15 } }
  finish { diffuse 0.8 }
  rotate y * 360 * rand(Rnd) translate Farm
}
#declare Eye = trace(Land, <0, 1000, -40 + 30 * rand(Rnd)>, -y, N) + y * (4 + 25 * rand(Rnd));
#if (mod(Variant, 3) = 0)
  PhotoCamera(Eye, Farm + y * 6, 40)
#else
  PhotoCamera(Eye, <-200 + 400 * rand(Rnd), Eye.y - 20, 700>, 55)
#end
