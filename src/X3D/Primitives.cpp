// The four primitive solids; each keeps a "Size" and a "Solid" flag.
#include "X3D/X3DNodeSimple.h"

Box::Box() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Box::~Box() { DestroyData(); }

Cone::Cone() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Cone::~Cone() { DestroyData(); }

Cylinder::Cylinder() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Cylinder::~Cylinder() { DestroyData(); }

Sphere::Sphere() {
  typeName = TypeName;
  GetData();
  RegisterProperties();
}
Sphere::~Sphere() { DestroyData(); }
