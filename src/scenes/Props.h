#pragma once
// The recipes of the game's props and goal objects, made with the modelling kit. A look is a few
// pieces of one colour and surface each, in one frame centred on the look's bounds, so its object
// stands where its bounds' centre is and a box collider of `size` covers it.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeMesh.h"

namespace props {

struct Piece {
  std::shared_ptr<const engine::ShapeMesh> mesh;
  engine::Color color;
  engine::Material material;
  float emission = 0;
};

struct Look {
  std::vector<Piece> pieces;  // the first is the object's own mesh, the others its children
  glm::vec3 size{0.0f};       // of the bounds of all pieces
  glm::vec3 centre{0.0f};     // where the bounds' centre was in the recipe's own frame
};

// Collects meshes by colour, then merges and centres them.
class LookMaker {
 public:
  LookMaker& Add(engine::ShapeMesh mesh, engine::Color color, engine::Material material = {}, float emission = 0);
  // Merged and centred, after turning the whole by `eulerDegrees`.
  Look Make(glm::vec3 eulerDegrees = glm::vec3(0.0f)) const;

 private:
  struct Bucket {
    engine::ShapeMesh mesh;
    engine::Color color;
    engine::Material material;
    float emission;
  };
  std::vector<Bucket> buckets_;
};

// Gives `object` the look: its MeshRenderer (made if missing) draws the first piece, children
// named "<name>Detail<i>" the others; a BoxCollider already on it is fitted to the bounds.
void Dress(engine::GameObject& object, const Look& look, float emission = -1);

// Goal objects, each the size of the real thing.
Look Remote();
Look Key();
Look Padlock();
Look Diary();
Look MatchBox();  // held: the drawer half open
Look FuelCan();   // held
// The gun lying on its side (barrel along +x), or held (barrel along +z, upright).
Look Gun(bool held);
Look Torch();
Look Backpack();
Look PiggyBank();
Look StreetMap();
// A lever handle with its rose, sticking out along +z from a door's face.
Look DoorHandle();
// A five-pointed star standing upright, facing +z.
Look Star();

}  // namespace props
