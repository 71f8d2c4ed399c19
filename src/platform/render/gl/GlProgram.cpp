/*
 * Builds GLSL programs from a vertex and a fragment source, turning compile and link failures into
 * exceptions that carry the driver's log. It also creates, fills and deletes vertex arrays with
 * their buffers. The array helpers work through OpenGL's current bindings, so attributes are set
 * while the new array and its vertex buffer are still bound.
 */
#include "platform/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine::gl {

// Vertices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), hence positions (-1,-1), (3,-1) and
// (-1,3). Clipping to the target leaves vUv within 0..1.
const char* const kScreenTriangleVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// Put before each source because #version must come first; ES fragment shaders have no default
// float precision.
std::string Header() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// The compiler's or linker's log, for the error message.
template <class Length, class Read>
std::string InfoLog(GLuint object, Length length, Read read) {
  GLint size = 0;
  length(object, GL_INFO_LOG_LENGTH, &size);
  // At least one zeroed char, so an empty log still reads as a terminated string.
  std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
  read(object, size, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  const std::string text = Header() + source;
  const char* sources[] = {text.c_str()};
  glShaderSource(shader, 1, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    throw std::runtime_error("shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here and go with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    const std::string log = InfoLog(id_, glGetProgramiv, glGetProgramInfoLog);
    // A throwing constructor never reaches the destructor, so the program is deleted here.
    glDeleteProgram(id_);
    throw std::runtime_error("shaders do not link: " + log);
  }
}

Program::~Program() { glDeleteProgram(id_); }

void FloatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

VertexArray BeginVertexArray() {
  VertexArray array;
  glGenVertexArrays(1, &array.vao);
  glBindVertexArray(array.vao);
  glGenBuffers(1, &array.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, array.vbo);
  return array;
}

VertexArray BeginStaticArray(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices) {
  VertexArray array = BeginVertexArray();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &array.ibo);
  // The bound vertex array records this binding, so it must stay bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, array.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  array.indexCount = static_cast<GLsizei>(indices.size());
  return array;
}

void DeleteVertexArray(VertexArray& array) {
  if (array.ibo) glDeleteBuffers(1, &array.ibo);
  if (array.vbo) glDeleteBuffers(1, &array.vbo);
  if (array.vao) glDeleteVertexArrays(1, &array.vao);
  // Zeroed names make a second call harmless.
  array = {};
}

}  // namespace engine::gl
