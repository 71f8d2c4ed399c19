#pragma once
// A linked GLSL program. Shaders are written once for OpenGL 3.3 core and OpenGL ES 3.0: only
// the version line differs.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gl {

// A vertex shader for one triangle over the whole target, drawn with glDrawArrays(GL_TRIANGLES, 0,
// 3) and no vertex array content; its texture coordinates (`vUv`) run 0..1 across the target.
extern const char* const kScreenTriangleVertex;

class Program {
 public:
  // Throws std::runtime_error with the compiler's log.
  Program(const char* vertexSource, const char* fragmentSource);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

// A vertex array with its buffers.
struct VertexArray {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
};
void DeleteVertexArray(VertexArray& array);
// A new vertex array and its vertex buffer, both left bound for the attributes to be set.
VertexArray BeginVertexArray();
// A new vertex array of still vertices (`vertexBytes` at `vertices`) and `indices`, left bound for
// the attributes to be set.
VertexArray BeginStaticArray(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices);
// Float attribute `index` of the bound vertex buffer: `components` floats at `offset` in each vertex.
void FloatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset);

}  // namespace engine::gl
