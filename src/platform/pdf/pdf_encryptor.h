#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/pdf/pdf_permissions.h"

namespace payslip::pdf {

// Failures of loading, encrypting or saving a PDF; the text names the file.
class PdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A finished PDF loaded for re-saving with password protection.
class PdfEncryptor {
 public:
  PdfEncryptor();
  ~PdfEncryptor();
  PdfEncryptor(const PdfEncryptor&) = delete;
  PdfEncryptor& operator=(const PdfEncryptor&) = delete;

  // Loads `path` (a document without a user password, or opened with `password`).
  // Throws PdfError naming the file.
  void Load(const std::string& path, const std::string& password = {});
  // Loads a document held in memory; `name` stands for it in messages.
  void LoadBytes(std::string bytes, const std::string& name);
  // Loads a document from an open file, which the encryptor then owns and closes.
  void LoadStream(std::FILE* file, const std::string& name);
  // Sets the protection the next Save writes. REQUIRES: Load done.
  void Encrypt(const std::string& ownerPassword, const std::string& userPassword, Strength strength,
               const Permissions& permissions);
  // Writes the document to `path` through a temporary file beside it, so that
  // saving over the loaded file, or failing half-way, never loses the original.
  void Save(const std::string& path);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Loads `input`, encrypts it and saves it as `output` (which may be `input`).
void EncryptFile(const std::string& input, const std::string& output,
                 const std::string& ownerPassword, const std::string& userPassword,
                 Strength strength, const Permissions& permissions);

// Encrypts the PDF `bytes` and saves it as `output`: a protected report never
// reaches the disk unprotected.
void EncryptBytes(std::string bytes, const std::string& output, const std::string& ownerPassword,
                  const std::string& userPassword, Strength strength,
                  const Permissions& permissions);

// Same, for a document in an open (temporary) file, which this closes.
void EncryptStream(std::FILE* file, const std::string& output, const std::string& ownerPassword,
                   const std::string& userPassword, Strength strength,
                   const Permissions& permissions);

// What a protected file allows, as a reader sees it.
struct SecurityInfo {
  bool encrypted = false;
  int revision = 0;  // security handler revision: 4 (AES-128), 6 (AES-256)
  Permissions permissions;
};

// Opens `path` with `password` (empty: none) and reports its protection.
// Throws PdfError when the file cannot be opened with that password.
SecurityInfo InspectFile(const std::string& path, const std::string& password = {});

}  // namespace payslip::pdf
