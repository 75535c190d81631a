// Tells how often one object's memory was given back through operator delete until operator new
// hands the memory out again: this program's global operator new and delete are the C heap's, with
// a look at each address.
#pragma once

class DeleteWatch {
 public:
  // Watches the object at that address from now on; one watch at a time.
  explicit DeleteWatch(const void* object);
  ~DeleteWatch();
  DeleteWatch(const DeleteWatch&) = delete;
  DeleteWatch& operator=(const DeleteWatch&) = delete;
  // How often it was freed since.
  int Frees() const;
};
