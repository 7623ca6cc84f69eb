; Start-up script of a heating drawing: the job, project and tables the
; drawing belongs to, and the suite's LISP routines.
(setq kelvo-akce "%&kodakce%"
      kelvo-projekt %&cisloproj%
      kelvo-vykres "%&filedraw%"
      kelvo-mistnosti "%$project%/%&kodakce%/%&filemist%"
      kelvo-telesa "%$project%/%&kodakce%/%&filetel%"
      kelvo-tmp "%$tmp%/")
(if (findfile "%$main%/Uv/kelvo.lsp") (load "%$main%/Uv/kelvo.lsp"))
(princ)
