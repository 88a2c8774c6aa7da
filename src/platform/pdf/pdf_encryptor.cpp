#include "platform/pdf/pdf_encryptor.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

namespace payslip::pdf {

struct PdfEncryptor::Impl {
  std::string bytes;  // a document loaded from memory; outlives `document`
  QPDF document;
  std::string path;
  bool loaded = false;
  struct Protection {
    std::string owner, user;
    Strength strength;
    Permissions permissions;
  };
  std::optional<Protection> protection;
};

PdfEncryptor::PdfEncryptor() : impl_(std::make_unique<Impl>()) {}
PdfEncryptor::~PdfEncryptor() = default;

void PdfEncryptor::Load(const std::string& path, const std::string& password) {
  if (!std::filesystem::is_regular_file(path)) throw PdfError("Invalid Filename : " + path);
  try {
    impl_->document.setSuppressWarnings(true);
    impl_->document.processFile(path.c_str(), password.empty() ? nullptr : password.c_str());
  } catch (const std::exception& error) {
    throw PdfError("Cannot load PDF " + path + ": " + error.what());
  }
  impl_->path = path;
  impl_->loaded = true;
}

void PdfEncryptor::LoadBytes(std::string bytes, const std::string& name) {
  impl_->bytes = std::move(bytes);
  try {
    impl_->document.setSuppressWarnings(true);
    impl_->document.processMemoryFile(name.c_str(), impl_->bytes.data(), impl_->bytes.size());
  } catch (const std::exception& error) {
    throw PdfError("Cannot load PDF " + name + ": " + error.what());
  }
  impl_->path = name;
  impl_->loaded = true;
}

void PdfEncryptor::LoadStream(std::FILE* file, const std::string& name) {
  try {
    impl_->document.setSuppressWarnings(true);
    impl_->document.processFile(name.c_str(), file, true);
  } catch (const std::exception& error) {
    throw PdfError("Cannot load PDF " + name + ": " + error.what());
  }
  impl_->path = name;
  impl_->loaded = true;
}

void PdfEncryptor::Encrypt(const std::string& ownerPassword, const std::string& userPassword,
                           Strength strength, const Permissions& permissions) {
  if (!impl_->loaded) throw PdfError("No PDF loaded to encrypt");
  impl_->protection = Impl::Protection{ownerPassword, userPassword, strength, permissions};
}

void PdfEncryptor::Save(const std::string& path) {
  if (!impl_->loaded) throw PdfError("No PDF loaded to save");
  std::string temporary = path + ".part";
  try {
    QPDFWriter writer(impl_->document, temporary.c_str());
    // Streams are copied as they are (only encrypted): decoding and checking
    // them again would cost as much as the rest of the save.
    writer.setDecodeLevel(qpdf_dl_none);
    if (impl_->protection) {
      const auto& p = *impl_->protection;
      const Permissions& allow = p.permissions;
      qpdf_r3_print_e print = !allow.print             ? qpdf_r3p_none
                              : allow.printHighQuality ? qpdf_r3p_full
                                                       : qpdf_r3p_low;
      if (p.strength == Strength::kAes256) {
        writer.setR6EncryptionParameters(
            p.user.c_str(), p.owner.c_str(), allow.copyForAccessibility, allow.copy, allow.assemble,
            allow.annotate, allow.fillForms, allow.change, print, true);
      } else {
        writer.setR4EncryptionParametersInsecure(
            p.user.c_str(), p.owner.c_str(), allow.copyForAccessibility, allow.copy, allow.assemble,
            allow.annotate, allow.fillForms, allow.change, print, true, true);
      }
    } else {
      writer.setPreserveEncryption(false);
    }
    writer.write();
  } catch (const std::exception& error) {
    std::remove(temporary.c_str());
    throw PdfError("Cannot save PDF " + path + ": " + error.what());
  }
  std::error_code failed;
  std::filesystem::rename(temporary, path, failed);
  if (failed) {
    std::remove(temporary.c_str());
    throw PdfError("Cannot save PDF " + path + ": " + failed.message());
  }
}

void EncryptFile(const std::string& input, const std::string& output,
                 const std::string& ownerPassword, const std::string& userPassword,
                 Strength strength, const Permissions& permissions) {
  PdfEncryptor encryptor;
  encryptor.Load(input);
  encryptor.Encrypt(ownerPassword, userPassword, strength, permissions);
  encryptor.Save(output);
}

void EncryptBytes(std::string bytes, const std::string& output, const std::string& ownerPassword,
                  const std::string& userPassword, Strength strength,
                  const Permissions& permissions) {
  PdfEncryptor encryptor;
  encryptor.LoadBytes(std::move(bytes), output);
  encryptor.Encrypt(ownerPassword, userPassword, strength, permissions);
  encryptor.Save(output);
}

void EncryptStream(std::FILE* file, const std::string& output, const std::string& ownerPassword,
                   const std::string& userPassword, Strength strength,
                   const Permissions& permissions) {
  PdfEncryptor encryptor;
  encryptor.LoadStream(file, output);
  encryptor.Encrypt(ownerPassword, userPassword, strength, permissions);
  encryptor.Save(output);
}

SecurityInfo InspectFile(const std::string& path, const std::string& password) {
  QPDF document;
  document.setSuppressWarnings(true);
  try {
    document.processFile(path.c_str(), password.empty() ? nullptr : password.c_str());
  } catch (const std::exception& error) {
    throw PdfError("Cannot open PDF " + path + ": " + error.what());
  }
  SecurityInfo info;
  int revision = 0, p = 0;
  info.encrypted = document.isEncrypted(revision, p);
  info.revision = info.encrypted ? revision : 0;
  Permissions& allow = info.permissions;
  allow.print = document.allowPrintLowRes();
  allow.printHighQuality = document.allowPrintHighRes();
  allow.copy = document.allowExtractAll();
  allow.copyForAccessibility = document.allowAccessibility();
  allow.change = document.allowModifyOther();
  allow.annotate = document.allowModifyAnnotation();
  allow.fillForms = document.allowModifyForm();
  allow.assemble = document.allowModifyAssembly();
  return info;
}

}  // namespace payslip::pdf
