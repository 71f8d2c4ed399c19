#pragma once
// The recipes of the places' props, made with the modelling kit, each the size of the real thing.
// Every one stands on y = 0 with its front facing +z (a part's yaw turns it to face the room).

#include "scenes/Props.h"

namespace props {

// The house.
Look Sofa();
Look Armchair();
Look CoffeeTable();
Look TvStand();  // its top at 0.6 m, 2.0 × 0.5
Look Tv();
Look FloorLamp();
Look Bookcase();  // a low one, 1.05 m tall, books on two shelves, its top bare for small things
Look Rug();
Look WindowFrame(float width, float height);  // frame, sill and curtains, hung on a wall
Look Picture(engine::Color canvas, float width, float height);
Look Bed();
Look Nightstand();
Look BedsideLamp();
Look Wardrobe();
Look Closet();         // the walk-in closet: framed opening, one door open, clothes on a rail, shelves and boxes
Look KitchenCorner();  // cupboards under a worktop with a sink and a hob, and a fridge at its right end
Look DoorFrame(float width, float height);  // architraves round an opening, with hinges on its left side
Look Crate();
Look Workbench();
Look ChainAndBoards(float width);  // boards nailed across a door with a chain and padlock

// The street.
// On the facade at z = 0, the house behind it: windows over two floors (bit i of `litWindows` lights
// window i), a door frame, a porch (with a door drawn when the house has no door of its own) and the roof.
Look HouseFront(float width, float height, float depth, engine::Color wall, unsigned litWindows, bool porch,
                bool drawDoor);
Look ShopFront(float width, float height);
Look StreetLight();  // a post with its head over the road, 4.2 m tall
Look Car(engine::Color paint);
Look Van();
Look Bin();
Look Hedge(float length);
Look TreeCrown();  // from y = 0 up, for a trunk 0.4 m across

// The shop and the park.
Look Counter();       // its top at 1.1 m, 6 × 1
Look FreezerChest();  // 1.2 × 1.0 × 3, tubs of colours under its glass
Look MenuBoard();
Look CafeTable();  // 1 m across, 0.75 m tall
Look NeonSign();
Look IceCreamTruck();
Look ParkBench();  // its seat's top at 0.6 m
// The cold room.
Look ColdRoomRack(float length, int shelves);  // 0.5 deep, 1.9 tall, along x
Look CoolingUnit();                            // hung under the ceiling, its fans facing +z
Look ColdRoomDoorLatch();
Look Thermometer();

}  // namespace props
